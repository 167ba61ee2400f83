#pragma once

#include <string>

#include "chart/control/comtrade/ComtradeImport.h"

class CZYNChartCtrl;

/// The control's import and export of COMTRADE files, with their dialogs. Client code runs during all four operations.
class CComtrade : private IImportTarget {
public:
    explicit CComtrade(CZYNChartCtrl& control) : m_control(control) {}

    /// Takes the path of a record, with or without ".cfg", and fires ComtradeLoaded whatever the result. Without a
    /// usable configuration or without its data file the import fails, and the chart stays exactly as it was, HDRFile
    /// included. A call during another import fails at once.
    bool Open(const std::string& path);
    /// Offers the path, with ".cfg" appended, in the export dialog. Cancel is no failure.
    bool Save(const std::string& path);

    // The commands of the context menu.
    void AskAndOpen();
    void AskAndSave();

private:
    bool Import(const std::string& base);
    std::string HeaderToExport() const;

    std::span<const Owned<CQZDiagram>> ReplaceDiagrams(short count) override;
    void ShowRecord(const std::string& caption, double begin) override;
    void SetRecordRange(double begin, double end) override;

    CZYNChartCtrl& m_control;
    bool m_importing = false;
};

#pragma once

#include <functional>
#include <string>

#include "platform/win/DC.h"

/// A document on its way to a printer. It is aborted unless it is finished.
class CPrintJob {
public:
    /// With an output path, the printer's data go to that file.
    CPrintJob(CDC& printer, const std::string& name, const std::string& outputPath);
    ~CPrintJob();

    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    /// False when the printer has refused the document.
    bool IsOpen() const { return m_open; }
    [[nodiscard]] bool PrintPage(const std::function<void()>& draw);
    void Finish();

private:
    CDC& m_printer;
    bool m_open;
};

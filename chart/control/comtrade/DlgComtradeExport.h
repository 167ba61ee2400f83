#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/control/comtrade/ComtradeExport.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Dialog.h"
#include "platform/win/ListBox.h"

/// Asks for the file, the form and the channels of a COMTRADE export. It changes nothing in the chart.
class CDlgComtradeExport : public CDialog {
public:
    CDlgComtradeExport(std::string fileName, std::string station, std::vector<ExportChannel> offered);

    // What the user has chosen, after OK.
    const std::string& FileName() const { return m_fileName; }
    const ExportSettings& Settings() const { return m_settings; }

private:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& exchange) override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;

    void OnClick(int id);
    void OnBrowse();
    void MoveSelected(const CListBox& from, const CListBox& to);
    void UpdateIncludeButton();
    void OnSelChangeIncluded();
    void OnSelChangePhysical();
    void OnChangeNominal(int id, double PHYSICAL::*value);
    void OnIsPrimary();
    void UpdateNominalValues();
    void ShowNominalValues(const std::vector<ExportChannel*>& channels);

    CListBox List(int id) const { return CListBox(Item(id)); }
    std::vector<ExportChannel*> SelectedChannels();
    void EnableItems(std::initializer_list<int> ids, bool enable) const;

    std::string m_fileName;
    ExportSettings m_settings;
    std::vector<ExportChannel> m_offered;     ///< The entries of both channel lists carry an index into this.
    std::optional<bool> m_isPrimary = false;  ///< None when the selected channels differ in it.
    bool m_showingNominalValues = false;
};

/// The file dialog for records, as the export dialog and the context menu show it.
FilePrompt ComtradeFilePrompt(HWND owner, const std::string& path = {});

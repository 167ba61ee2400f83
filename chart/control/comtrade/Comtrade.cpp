/*
 * Moves COMTRADE records between disk and the chart control. Opening reads the .HDR, .CFG and .DAT
 * files of one base name and hands the parsed configuration to an importer, which reaches the
 * chart through the three private overrides here. Each check that can refuse an import comes
 * before the first change to the chart or its settings. Saving gathers channels from the diagrams,
 * lets a dialog choose among them, and has CComtradeExport sample and write the three files.
 */
#include "chart/control/comtrade/Comtrade.h"

#include <ctime>

#include "chart/control/ChartResources.h"
#include "chart/control/ZYNChartCtrl.h"
#include "chart/control/comtrade/ComtradeResources.h"
#include "chart/control/comtrade/DlgComtradeExport.h"
#include "chart/control/comtrade/ProgressDlg.h"
#include "platform/base/Files.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/Text.h"
#include "platform/win/Resources.h"
#include "platform/win/WaitCursor.h"

namespace {

// A missing header does not stop an import: a placeholder text takes its place, and HeaderToExport
// recognises that same text and writes an empty header instead.
std::string HeaderOf(const std::string& base) {
    const std::optional<std::string> text = ReadWholeFile(base + ".HDR");
    return text ? ReadHDR(*text) : LoadResourceString(IDS_NO_HDR_FILE);
}

/// A file that is missing, and one that is there but cannot be read or is refused, are told apart.
UINT RefusalOf(const std::string& path) {
    return FileExists(path) ? IDS_FILE_NOT_READABLE : IDS_FILE_DOES_NOT_EXIST;
}

std::optional<ComtradeConfig> ConfigOf(const std::string& base) {
    const std::optional<std::string> text = ReadWholeFile(base + ".CFG");
    return text ? ReadCFG(*text) : std::nullopt;
}

}  // namespace

bool CComtrade::Open(const std::string& path) {
    // A nested call, say from client code that runs while the progress window is up, leaves here
    // without redraw or event, so the outer import alone announces the result.
    if (m_importing)
        return false;
    const CWaitCursor wait;
    // Only a .CFG extension is cut off: "rec.cfg" gives the base "rec", while "rec.v2" stays whole
    // and leads to "rec.v2.CFG".
    const bool imported = Import(std::string(EqualsNoCase(ExtensionOf(path), ".CFG") ? WithoutExtension(path) : path));
    m_control.RequestRedraw(Redraw::Layout);
    m_control.Fire(ChartEvent::ComtradeLoaded);
    m_control.InvalidateWindow();
    return imported;
}

bool CComtrade::Import(const std::string& base) {
    const ScopedValue importing(m_importing, true);
    CProgressDlg progress;
    progress.Create(m_control.Handle());
    std::string header = HeaderOf(base);
    progress.StepIt();

    std::optional<ComtradeConfig> config = ConfigOf(base);
    if (!config) {
        progress.DestroyWindow();
        m_control.ShowMessage(LoadResourceString(RefusalOf(base + ".CFG")));
        return false;
    }
    // A record without its data is no record: the chart keeps what it shows, and the user hears of the failure.
    const std::optional<std::string> data = ReadWholeFile(base + ".DAT");
    if (!data) {
        progress.DestroyWindow();
        m_control.ShowMessage(LoadResourceString(RefusalOf(base + ".DAT")));
        return false;
    }
    CComtradeImport importer(*this, std::move(*config));
    // The last check that can fail. Below it the settings and the chart change, and there is no
    // way back to the old record.
    if (!importer.AcceptsData(*data)) {
        progress.DestroyWindow();
        m_control.ShowMessage(LoadResourceString(IDS_FILE_NOT_READABLE));
        return false;
    }
    // Only now, so that a failed import leaves no header of its own beside the old record, which an export would write.
    m_control.Settings().hdrFile = std::move(header);
    importer.BuildChart({LoadResourceString(IDS_FAULT_DIAGRAM), LoadResourceString(IDS_BINARY_DIAGRAM)});
    progress.StepIt();
    importer.ReadDAT(*data, [&] { progress.StepIt(); });
    return true;
}

std::span<const Owned<CQZDiagram>> CComtrade::ReplaceDiagrams(short count) {
    // Going through 0 keeps any diagram of the old record from being carried over, even when both
    // records need the same number.
    m_control.SetNumDiagrams(0);
    m_control.SetNumDiagrams(count);
    return m_control.GetDiagrams();
}

void CComtrade::ShowRecord(const std::string& caption, double begin) {
    ChartSettings& settings = m_control.Settings();
    settings.xName = "t";
    // Save compares this exact text: "ms" exports the range as milliseconds, any other unit as
    // seconds.
    settings.xUnit = "ms";
    settings.showXGridLines = true;
    for (const Owned<CQZDiagram>& diagram : m_control.GetDiagrams())
        diagram->XAxis().SetShowGridLines(true);
    m_control.XRange().SetXMin(begin);
    m_control.XRange().SetXBegin(begin);
    m_control.SetCaption(caption);
}

void CComtrade::SetRecordRange(double begin, double end) {
    m_control.XRange().SetXMin(begin);
    m_control.XRange().SetXBegin(begin);
    m_control.XRange().SetXMax(end);
    m_control.XRange().SetXEnd(end);
}

bool CComtrade::Save(const std::string& path) {
    const std::vector<ExportChannel> offered = OfferChannels(m_control.GetDiagrams());
    // The dialog offers currents in amperes: their unit is the ampere from now on, whether the export is confirmed or
    // not. It shows at the next redraw.
    AssumeCurrentUnits(offered);
    CDlgComtradeExport dialog(path + ".cfg", m_control.GetCaption(), offered);
    // Cancel counts as success, so that AskAndSave stays silent; any result other than OK and
    // Cancel is reported as a failure.
    if (const int result = dialog.DoModal(m_control.Handle()); result != IDOK)
        return result == IDCANCEL;

    const CWaitCursor wait;
    const ChartSettings& settings = m_control.Settings();
    const auto record =
        CComtradeExport::Prepare(dialog.Settings(), {settings.xBegin, settings.xEnd, settings.xUnit == "ms"},
                                 ToLocalTime(std::time(nullptr)).value_or(CivilTime()));
    // The dialog's file name loses its extension because WriteFiles appends .HDR, .CFG and .DAT to
    // the base itself.
    return record && record->WriteFiles(std::string(WithoutExtension(dialog.FileName())), HeaderToExport());
}

std::string CComtrade::HeaderToExport() const {
    const std::string& header = m_control.Settings().hdrFile;
    return header == LoadResourceString(IDS_NO_HDR_FILE) ? std::string() : header;
}

void CComtrade::AskAndOpen() {
    const std::optional<std::string> path = AskOpenFileName(ComtradeFilePrompt(m_control.Handle()));
    // Whichever file of the record is picked, its .CFG is opened: "rec.DAT" becomes "rec.CFG". A
    // dismissed prompt yields no path and no message.
    if (path && !Open(std::string(WithoutExtension(*path)) + ".CFG"))
        m_control.ShowMessage(LoadResourceString(IDS_OPEN_COMTRADE_FAILED));
}

void CComtrade::AskAndSave() {
    const std::optional<std::string> path = AskSaveFileName(ComtradeFilePrompt(m_control.Handle()));
    if (path && !Save(std::string(WithoutExtension(*path))))
        m_control.ShowMessage(LoadResourceString(IDS_SAVE_COMTRADE_FAILED));
}

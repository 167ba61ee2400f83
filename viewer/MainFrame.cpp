#include "viewer/MainFrame.h"

#include <new>
#include <stdexcept>

#include "platform/base/Text.h"
#include "platform/ole/Com.h"
#include "platform/win/Resources.h"
#include "record/RecordContainer.h"
#include "record/VDEWData.h"
#include "viewer/ViewerResources.h"
#include "viewer/frame/Application.h"
#include "viewer/frame/ChildFrame.h"
#include "viewer/readers/ComtradeReader.h"
#include "viewer/readers/DcfReader.h"
#include "viewer/readers/ZtfReader.h"
#include "viewer/views/RecInfoFrame.h"
#include "viewer/views/SignalView.h"

namespace {

constexpr int kInfoFrameHeight = 86;

std::string g_hostPath;
std::string g_language;  // Only kept: the texts follow the user's locale.
std::string g_iniFile;

CRecord& AddViewerRecord(CRecordContainer& container) {
    return static_cast<CRecord&>(
        container.AddRecord(std::make_unique<CRecord>(&container, container.GetRecordNumber())));
}

/// Whether a server has sent its "404" page in place of the file.
bool IsErrorPage(std::string_view text) {
    constexpr std::string_view kCode = "404";
    text = TrimLeft(text);
    const bool isHtml =
        ToLower(text).find("<html") != std::string::npos || EqualsNoCase(text.substr(0, 14), "<!doctype html");
    for (std::size_t at = text.find(kCode); at != std::string_view::npos; at = text.find(kCode, at + 1)) {
        const std::size_t end = at + kCode.size();
        const bool isWholeNumber = (at == 0 || !IsDigit(text[at - 1])) && (end == text.size() || !IsDigit(text[end]));
        if (isWholeNumber && (at == 0 || isHtml))
            return true;
    }
    return false;
}

std::string_view HeaderText(std::string_view file) {
    const std::string_view text = file.substr(0, file.find('\0'));
    return IsErrorPage(text) ? "" : text;
}

std::string FileNameFromUrl(std::string_view url) {
    const std::size_t dot = url.rfind('.');
    return std::string(url.substr(0, dot == std::string_view::npos ? 0 : dot)) + ".cfg";
}

}  // namespace

void __stdcall InitVeldaBaseDll(HINSTANCE host) {
    PinModuleAt(host);  // Its window procedure is on the stack under our dialogs.
    if (g_hostPath.empty())
        g_hostPath = GetModulePath(host);
}

CMainFrame::CMainFrame()
    : CPlugInFrame("VELDAPlugin.txt"),
      m_recordContainer(std::make_unique<CRecordContainer>()),
      m_record(AddViewerRecord(*m_recordContainer)),
      m_lastPath(LoadResourceString(IDS_DEFAULT_PATH)),
      m_wrap(PrintDocument::kDefaultWrapAfter) {
    CVDEWData::InitializeVDEWData(g_hostPath.empty() ? GetModulePath() : g_hostPath);
}

CMainFrame::~CMainFrame() {
    RemoveViews();
}

/// What the user sees of a record, kept while another one is loaded in its place.
struct CMainFrame::ShownRecord {
    CRecordBase content;
    CSignalViewData viewData;
    CMeasureData measureData;
    std::vector<bool> switchedOn;  // The chart's signals, in its order.
};

bool CMainFrame::ParseStream(std::string_view dcf, std::string_view url) {
    const auto read = [&](CRecordBase& fresh) {
        fresh.SetHDRFile({});  // That of the record shown before is none of this one's.
        return ParseDcf(fresh, AsBytes(dcf));
    };
    return LoadTellingFailure(read, url);
}

bool CMainFrame::ParseStream(std::string_view cfg, std::string_view dat, std::string_view url) {
    return LoadTellingFailure([&](CRecordBase& fresh) { return ParseComtrade(fresh, AsBytes(cfg), AsBytes(dat)); },
                              url);
}

bool CMainFrame::ParseStream(std::string_view cfg, std::string_view dat, std::string_view hdr, std::string_view url) {
    const auto read = [&](CRecordBase& fresh) {
        fresh.SetHDRFile(HeaderText(hdr));
        return ParseComtrade(fresh, AsBytes(cfg), AsBytes(dat));
    };
    return LoadTellingFailure(read, url);
}

/// The archive's own errors say why it was refused; any other refusal is told as for the other formats.
bool CMainFrame::SetZTFFile(std::string_view archive, std::string_view url) {
    // The frame may end under any of the boxes.
    const CWndWatch watch(*this);
    const HWND window = Handle();
    std::vector<std::string> errors;
    const bool loaded = LoadDownload(
        [&](CRecordBase& fresh) { return LoadZtf(fresh, AsBytes(archive), GetModuleFolder(), errors); }, url);

    const std::string caption = GetApplicationTitle();
    for (const std::string& error : errors) {
        if (!window || IsWindow(window))
            MessageBoxA(window, error.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    if (!loaded && errors.empty() && (!window || watch.IsAlive()))
        TellRecordNotLoaded();
    return loaded;
}

/// As LoadDownload, and tells the user of a record that is not loaded.
bool CMainFrame::LoadTellingFailure(const std::function<bool(CRecordBase&)>& read, std::string_view url) {
    if (LoadDownload(read, url))
        return true;
    TellRecordNotLoaded();
    return false;
}

bool CMainFrame::LoadDownload(const std::function<bool(CRecordBase&)>& read, std::string_view url) {
    return LoadRecord([&](CRecordBase& fresh) {
        if (!read(fresh))
            return false;
        fresh.SetFilename(FileNameFromUrl(url));
        return true;
    });
}

/// The record shown stays until the new one is read, and its views, the chart included, are built and filled. If any
/// of that fails, or memory runs out in it, here or in the chart, the new record and its half-built chart go first,
/// so that there is room again for the one that was shown. That comes back whole: its grouping, its cursors and
/// the signals that were switched off. Then the answer is false; exceptions other than a lack of memory pass.
bool CMainFrame::LoadRecord(const std::function<bool(CRecordBase&)>& read) {
    std::optional<ShownRecord> shown;
    try {
        CRecordBase fresh(m_recordContainer.get(), m_record.GetRecordID());
        fresh.SetHDRFile(m_record.GetHDRFile());
        if (!read(fresh))
            return false;

        const CSignalView* view = GetSignalView();
        shown.emplace(CRecordBase(m_recordContainer.get(), m_record.GetRecordID()), m_record.GetSignalViewData(),
                      m_record.GetMeasureData(), view ? view->GetSwitchedOn() : std::vector<bool>());
        shown->content.TakeContent(std::move(m_record));
        m_record.TakeContent(std::move(fresh));
        InitSignalView();
        return true;
    } catch (...) {
        if (shown)
            ShowAgain(*shown);
        try {
            throw;
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) {
            // An array longer than the address space can index is a lack of room too.
        } catch (const CComError& error) {
            if (error.Result() != E_OUTOFMEMORY)
                throw;
        }
    }
    return false;
}

/// Should even the record that was shown find no room now, the viewer is left empty rather than half-built.
void CMainFrame::ShowAgain(ShownRecord& shown) {
    try {
        m_record.TakeContent(std::move(shown.content));
        m_record.GetSignalViewData() = shown.viewData;
        LoadSettings();
        if (CSignalView* view = GetSignalView()) {
            RefreshViews();
            view->BuildChart(shown.switchedOn);
            m_record.GetMeasureData() = shown.measureData;
            view->UpdateCursors();
        } else {
            m_record.GetMeasureData() = shown.measureData;
        }
    } catch (...) {
        m_record.TakeContent(CRecordBase(m_recordContainer.get(), m_record.GetRecordID()));
        try {
            InitSignalView();
        } catch (...) {
            // An empty record needs next to no memory, and its chart none.
        }
    }
}

void CMainFrame::SetHDRFile(std::string_view text) {
    m_record.SetHDRFile(HeaderText(text));
    LoadSettings();
    if (CRecInfoFrame* info = GetInfoFrame())
        info->GetInfoView().Refresh();
}

void CMainFrame::TellRecordNotLoaded() const {
    ShowError(TEXT_ID(IDS_ERR_REC_NOT_LOADED));
}

void CMainFrame::SetWrap(int percent) {
    m_wrap = percent;
    if (CSignalView* view = GetSignalView())
        view->SetWrapAfter(percent);
}

void CMainFrame::SetLanguage(std::string_view name) {
    g_language = name;
}

void CMainFrame::SetAppTitle(std::string_view title) {
    SetApplicationTitle(title);
}

void CMainFrame::SetIniFile(std::string_view choice) {
    g_iniFile = choice;
}

void CMainFrame::LoadSettings() {
    m_record.LoadSettings({GetModuleFolder(), g_iniFile});
}

void CMainFrame::InitSignalView() {
    LoadSettings();
    m_record.BuildViewData();
    if (!GetChildFrame())
        return;
    RefreshViews();
    GetSignalView()->BuildChart();
    // A page or its browser may look at the buttons as soon as the record is handed over.
    UpdateToolBar();
}

std::unique_ptr<CChildFrame> CMainFrame::MakeChildFrame() {
    auto infoFrame = std::make_unique<CRecInfoFrame>(m_record);
    auto signalView = std::make_unique<CSignalView>(m_record, infoFrame->GetMeasureView());
    signalView->SetWrapAfter(m_wrap);
    infoFrame->GetMeasureView().SetSignalView(*signalView);
    return std::make_unique<CChildFrame>(std::move(infoFrame), kInfoFrameHeight, std::move(signalView));
}

void CMainFrame::RefreshViews() {
    GetInfoFrame()->GetInfoView().Refresh();
    GetInfoFrame()->GetMeasureView().FillSignalChoices();
}

CSignalView* CMainFrame::GetSignalView() const {
    return static_cast<CSignalView*>(GetChartView());
}

CRecInfoFrame* CMainFrame::GetInfoFrame() const {
    return GetChildFrame() ? static_cast<CRecInfoFrame*>(&GetChildFrame()->GetUpperPane()) : nullptr;
}

#include "viewer/frame/PlugInFrame.h"

#include <utility>

#include "platform/win/DC.h"
#include "platform/win/Resources.h"
#include "viewer/frame/ChildFrame.h"
#include "viewer/frame/FrameResources.h"
#include "viewer/frame/PlugInToolBar.h"

namespace {

// Of the picture that the toolbar copies, in centimetres.
constexpr double kCopyWidth = 16;
constexpr double kCopyHeight = 25;

void Place(CWindow child, const CRect& rect) {
    if (child.GetRectInParent() != rect)
        child.Move(rect);
}

void ReportMissingChart() {
    static bool reported = false;
    if (!std::exchange(reported, true))
        MessageBoxA(nullptr, LoadText(TEXT_ID(IDS_CREATE_ZYNCHART_FAILED)).c_str(), GetApplicationTitle().c_str(),
                    MB_OK);
}

}  // namespace

CPlugInFrame::CPlugInFrame(const char* languageFile) {
    PinModuleAt(ThisModule());
    LoadModuleLanguage(languageFile);
}

CPlugInFrame::~CPlugInFrame() {
    RemoveViews();
}

void CPlugInFrame::InitializeView() {
    if (!HasWindow() || GetChildFrame())
        return;
    RemoveViews();
    std::unique_ptr<CChildFrame> childFrame = MakeChildFrame();
    auto toolBar = std::make_unique<CPlugInToolBar>([this] { return GetSortCommand(); });
    if (!childFrame->Create(Handle(), ViewRect()) || !toolBar->Create(Handle(), GetToolBarLayout()))
        return;
    m_childFrame = std::move(childFrame);
    m_toolBar = std::move(toolBar);

    RecalcLayout();
    m_toolBar->PollStates();
    if (!GetChartView()->GetChart())
        ReportMissingChart();
}

void CPlugInFrame::RemoveViews() {
    m_toolBar = nullptr;
    if (m_childFrame)
        m_childFrame->DestroyWindow();  // While the panes, which know each other, all exist.
    m_childFrame = nullptr;
}

void CPlugInFrame::UpdateToolBar() const {
    if (m_toolBar)
        m_toolBar->PollStates();
}

void CPlugInFrame::Invalidate(bool erase) {
    CWnd::Invalidate(erase);
    if (!GetChildFrame())
        return;
    m_toolBar->Invalidate(erase);
    m_toolBar->UpdateWindow();
    RecalcLayout();
    RefreshViews();
}

CChildFrame* CPlugInFrame::GetChildFrame() const {
    return m_childFrame && m_childFrame->HasWindow() ? m_childFrame.get() : nullptr;
}

CChartView* CPlugInFrame::GetChartView() const {
    return GetChildFrame() ? &m_childFrame->GetChartView() : nullptr;
}

CRect CPlugInFrame::ViewRect() const {
    const CSize client = GetClientRect().Size();
    return {0, CPlugInToolBar::kHeight, client.cx, std::max(client.cy, CPlugInToolBar::kHeight)};
}

void CPlugInFrame::RecalcLayout() {
    if (!HasWindow() || !GetChildFrame())
        return;
    const CRect views = ViewRect();
    Place(*m_toolBar, {0, 0, views.right, views.top});
    Place(*m_childFrame, views);
}

void CPlugInFrame::OnSize(CSize) {
    RecalcLayout();
}

LRESULT CPlugInFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        const CPaintDC validated(Handle());  // A host's own procedure might paint over the views.
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
    case WM_UPDATE_TOOLBAR:
        OnUpdateToolBar(static_cast<int>(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// What the toolbar reports is none of the host's business.
std::optional<LRESULT> CPlugInFrame::OnNotify(NMHDR& header) {
    return header.idFrom == IDC_TOOLBAR ? std::optional<LRESULT>(0) : std::nullopt;
}

void CPlugInFrame::OnUpdateToolBar(int command) {
    if (!GetChildFrame())
        return;
    if (command == ToolBarLayout::kSeparator.id)
        RecalcLayout();  // A browser may resize its window without a WM_SIZE reaching us.
    else
        m_toolBar->SetButtonState(command, GetButtonState(command));
}

ButtonState CPlugInFrame::GetButtonState(int command) const {
    if (command != ID_ZOOM_MODE_CHANGED)
        return {};
    const CZYNChart& chart = GetChartView()->GetChart();
    return {.enabled = static_cast<bool>(chart), .checked = chart && chart.GetZoomMode()};
}

bool CPlugInFrame::OnCommand(int id, int /*code*/, HWND /*control*/) {
    switch (id) {
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_OPTIMIZE:
    case ID_DIAGRAM_SORTING:
        return true;  // These buttons only open their menus.
    }
    return OnChartCommand(id);
}

void CPlugInFrame::OnFilePrint() {
    const CWndWatch watch(*this);
    if (const CChartView* view = GetChartView())
        view->Send(WM_COMMAND, ID_FILE_PRINT);
    if (watch.IsAlive())
        Focus();
}

bool CPlugInFrame::OnChartCommand(int id) {
    if (!GetChartView() || !GetChartView()->GetChart())
        return false;
    const CZYNChart chart = GetChartView()->GetChart();
    switch (id) {
    case ID_COPY_TO_CLIPBOARD:
        chart.CopyToClipboard(kCopyWidth, kCopyHeight);
        return true;
    case ID_ZOOM_MODE_CHANGED:
        chart.TriggerZoomMode();
        return true;
    case ID_OPTIMIZE_ALL:
        chart.RezoomXAxis();
        chart.RezoomYAxis();
        return true;
    case ID_OPTIMIZE_XAXIS:
        chart.RezoomXAxis();
        return true;
    case ID_OPTIMIZE_YAXIS:
        chart.RezoomYAxis();
        return true;
    }
    return false;
}

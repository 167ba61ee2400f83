/*
 * Connects the chart's model and drawing to its COM container. Setters change the settings or the
 * content, mark the control as modified and record how much has to be redrawn; some also
 * invalidate the window. OnDraw then paints the window through m_screen, or draws any other
 * picture directly through the renderer. The content is changed under a ModuleLock.
 */
#include "chart/control/ZYNChartCtrl.h"

#include "chart/control/ChartIds.h"
#include "chart/control/ChartResources.h"
#include "chart/control/model/ChartLayout.h"
#include "platform/win/Dialog.h"
#include "platform/win/Resources.h"

namespace {

// The control whose properties were opened last. It is not owned, and null while there is none.
CZYNChartCtrl* g_pPropertyPageCtrl = nullptr;

}  // namespace

const ControlClass CZYNChartCtrl::kClass = {
    .id = kChartClassId,
    .progId = kChartProgId,
    .nameId = IDS_USER_TYPE_NAME,
    .bitmapId = IDB_TOOLBOX,
    .miscStatus = kWindowedControlStatus,
    .insertable = true,
    .eventsId = kChartEventsId,
};

CZYNChartCtrl::CZYNChartCtrl() : COleControl(kClass) {
    m_settings.hdrFile = LoadResourceString(IDS_NO_HDR_FILE);
    const ModuleLock lock;
    m_content.SetDiagramCount(2);
    m_content.GetDiagram(0)->SetDisplayName("No.1");
    m_content.GetDiagram(1)->SetDisplayName("No.2");
}

CZYNChartCtrl::~CZYNChartCtrl() {
    // Cleared only by the control it points to. Another chart's destruction must not take it from
    // pages that are in use.
    if (g_pPropertyPageCtrl == this)
        g_pPropertyPageCtrl = nullptr;
}

void CZYNChartCtrl::SetNumDiagrams(short count) {
    if (count < 0)
        return;
    const ModuleLock lock;
    // The diagrams must exist before RecalcLayout applies the settings to them, and the redraw is
    // asked for last.
    m_content.SetDiagramCount(count);
    RecalcLayout();
    RequestRedraw(Redraw::Layout);
    SetModifiedFlag();
}

void CZYNChartCtrl::SetNumSignals(short count) {
    if (count < 0)
        return;
    const ModuleLock lock;
    // Compared before Resize, while the old count is still there. Going from 5 signals to 3 raises
    // the redraw level, going from 3 to 5 does not.
    if (count < m_content.Signals().Count())
        SetRedrawLevel(Redraw::Layout);
    m_content.Signals().Resize(count);
    SetModifiedFlag();
}

void CZYNChartCtrl::RemoveSignal(short index) {
    // An index without a signal changes nothing, and the control is not marked as modified.
    if (const CQZSignal* signal = m_content.Signals().Get(index)) {
        m_content.Signals().Delete({signal});
        SetRedrawLevel(Redraw::Layout);
        SetModifiedFlag();
    }
}

void CZYNChartCtrl::SetYZoomFactor(short percent) {
    // A smaller percentage, negative ones included, becomes kUnstretched.
    m_settings.yZoomFactor = std::max(percent, kUnstretched);
    SetModifiedFlag();
    RequestRedraw(Redraw::Layout);
}

void CZYNChartCtrl::RecalcLayout() {
    // An OLE colour may name a system colour instead of holding RGB, so each is translated before
    // the content gets it.
    m_content.ApplySettings(m_settings, {.background = TranslateColor(GetForeColor()),
                                         .shadow = TranslateColor(m_settings.shadowColor),
                                         .cursors = {TranslateColor(m_settings.cursors[0].color),
                                                     TranslateColor(m_settings.cursors[1].color)}});
}

void CZYNChartCtrl::RequestRedraw(Redraw level) {
    SetRedrawLevel(level);
    InvalidateWindow();
}

void CZYNChartCtrl::InvalidateWindow() {
    // Without a window, RequestRepaint is not even called. With one, its answer decides whether
    // the control is invalidated.
    if (HasWindow() && m_redraw.RequestRepaint())
        InvalidateControl();
}

LinePen CZYNChartCtrl::GetGridLinePen() const {
    return {m_settings.gridLineStyle, m_settings.gridLineWidth, TranslateColor(m_settings.gridLineColor)};
}

std::optional<CPoint> CZYNChartCtrl::ScreenToLogical(CPoint point) {
    if (!HasWindow())
        return std::nullopt;
    // The point (0, 0) stands for the pointer's present position, so the screen's own origin
    // cannot be asked for.
    return ClientToLogical(ToClient(point == CPoint{} ? GetPointerPosition() : point));
}

void CZYNChartCtrl::ScrollXAxis(ScrollDirection direction) {
    // Takes the same way as a click on a scroll bar arrow, so both scroll by the same step.
    Send(WM_HSCROLL, direction == ScrollDirection::Left ? SB_LINELEFT : SB_LINERIGHT);
}

void CZYNChartCtrl::OnDraw(CDC& dc, const CRect& bounds, const CRect& invalid) {
    // A container may also ask for a picture of another size or on another device, which the window must not notice.
    const bool isOwnPicture =
        dc.GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY && (!HasWindow() || bounds.Size() == GetClientRect().Size());
    // The exchange comes last in the condition, so the flag stays unset while there is no window
    // or events are frozen. The event fires at the first paint after that, and only once.
    if (HasWindow() && !AreEventsFrozen() && !std::exchange(m_handleExistsFired, true))
        Fire(ChartEvent::HandleExists);

    // With a window of 800 by 600, a request for 400 by 300 goes to the renderer, as does one for
    // a printer.
    if (isOwnPicture)
        m_screen.Paint(dc, bounds, invalid);
    else
        m_renderer.DrawChart(dc, bounds, OutputScale::Of(dc), Background::Filled);
}

void CZYNChartCtrl::OnDrawMetafile(CDC& dc, const CRect& bounds) {
    const ModuleLock lock;
    // Must live until the drawing is done, since it lifts the minimum sizes only for its own
    // lifetime.
    const ScopedNoMinimumSizes exactFit(m_content);
    m_renderer.DrawChart(dc, bounds, {bounds.Height(), m_extent.cy}, Background::Filled);
}

void CZYNChartCtrl::OnStockPropertyChanged(DISPID id) {
    // The two colours leave every position as it is, so only the diagrams are drawn anew. Any
    // other stock property, such as the font, can move things. The level is set before the base
    // class reacts.
    SetRedrawLevel(id == DISPID_BACKCOLOR || id == DISPID_FORECOLOR ? Redraw::Diagrams : Redraw::Layout);
    COleControl::OnStockPropertyChanged(id);
}

void CZYNChartCtrl::OnAmbientChanged(DISPID id) {
    SetRedrawLevel(Redraw::Diagrams);
    COleControl::OnAmbientChanged(id);
}

std::vector<CLSID> CZYNChartCtrl::GetPropPageIDs() const {
    // The order is that of `m_settings.pageEnabled`: switching off entry 1 leaves out the diagram
    // page, and the others keep their order.
    constexpr std::array<CLSID, kPropertyPageCount> kPages = {kGeneralPageId,   kDiagramPageId, kSignalPageId,
                                                              kStockFontPageId, kCursorPageId,  kStockColorPageId};
    std::vector<CLSID> pages;
    for (int page = 0; page < kPropertyPageCount; ++page) {
        if (m_settings.pageEnabled[page])
            pages.push_back(kPages[page]);
    }
    return pages;
}

// Null until a control has opened its properties, and again once that control is destroyed.
CZYNChartCtrl* CZYNChartCtrl::PropertyPageControl() {
    return g_pPropertyPageCtrl;
}

void CZYNChartCtrl::OnProperties(HWND parent) {
    // Set before the base class opens the pages, so that they can already find their control
    // through PropertyPageControl.
    g_pPropertyPageCtrl = this;
    COleControl::OnProperties(parent);
}

void CZYNChartCtrl::AboutBox() {
    CDialog(IDD_ABOUTBOX).DoModal(Handle());
}

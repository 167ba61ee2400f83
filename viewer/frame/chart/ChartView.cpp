/*
 * Hosts the chart control in a view and gives it the look that the products share. Creation goes
 * from the host to the dispatch wrapper to the event connection, each step using the one before,
 * and then the derived class fills the chart. The control's events come back through OnChartEvent,
 * which passes them on as cursor moves or menu requests.
 */
#include "viewer/frame/chart/ChartView.h"

#include "chart/control/ChartIds.h"
#include "platform/win/DC.h"
#include "viewer/frame/FrameResources.h"

namespace {

constexpr int kXAxisDivisions = 7;
// The index is the control's page number, so only pages 2 and 3 are offered.
constexpr bool kPropertyPageOffered[] = {false, false, true, true, false, false};

}  // namespace

CChartView::CChartView()
    : m_exportDialog([this](double width, double height) { m_chart.CopyToClipboard(width, height); }) {}

// Without the control the view stays empty, and the rest of the frame still works.
bool CChartView::OnInitialUpdate() {
    try {
        CreateChart();
    } catch (const CComError&) {
        // A failure can come after the host was made, so the partly built chart is taken down as
        // well.
        RemoveChart();
        return true;
    }
    OnChartCreated();
    return true;
}

void CChartView::CreateChart() {
    m_host.emplace(kChartClassId, Handle(), GetClientRect());
    SetWindowLongPtrA(m_host->Window().Handle(), GWLP_ID, IDC_CHART);
    m_chart = CZYNChart(m_host->Dispatch());
    m_events.emplace(m_chart.Dispatch(), kChartEventsId, [this](DISPID event, std::span<const VARIANT> arguments) {
        OnChartEvent(ChartEvent{event}, arguments);
    });
    SetCommonProperties();
}

void CChartView::RemoveChart() {
    // Events are cut off first, so none arrives while the wrapper and the host go.
    m_events.reset();
    m_chart = {};
    m_host.reset();
}

void CChartView::SetCommonProperties() {
    m_chart.SetEnableInternalContextMenu(false);
    m_chart.SetNumDiagrams(0);
    m_chart.SetCaption("");
    m_chart.SetEditMode(false);
    for (int page = 0; page < CountOf(kPropertyPageOffered); ++page)
        m_chart.SetPropPageEnabled(page, kPropertyPageOffered[page]);
    m_chart.SetBackColor(GetSysColor(COLOR_BTNFACE));
    m_chart.SetForeColor(kWhite);
    m_chart.SetShowXGridLines(true);
    m_chart.SetXAxisDivisions(kXAxisDivisions);
    m_chart.SetXUnit("s");
}

void CChartView::OnDestroy() {
    // The dialog's OK copies from m_chart, so it has to close before the chart goes.
    m_exportDialog.DestroyWindow();
    RemoveChart();
}

void CChartView::OnSize(CSize client) {
    if (m_host)
        m_host->Move(CRect::FromSize({}, client));
    InvalidateChart(false);
}

LRESULT CChartView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_ERASEBKGND || m_chart)
        return CView::WindowProc(message, wParam, lParam);
    // Only a view without a chart paints its own background. TRUE tells Windows that the erasing
    // is done.
    CDC(reinterpret_cast<HDC>(wParam)).FillSolidRect(GetClientRect(), GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CChartView::InvalidateChart(bool erase) const {
    if (m_host)
        m_host->Window().Invalidate(erase);
}

void CChartView::OnChartEvent(ChartEvent event, std::span<const VARIANT> arguments) {
    if (event == ChartEvent::CursorMoved)
        OnCursorMoved();
    else if (event == ChartEvent::ContextMenu && !arguments.empty())
        OnChartContextMenu(FromVariant<int>(arguments.front()));
}

#include "viewer/frame/print/ChartPages.h"

namespace {

constexpr Color kMonochromeGrid = MakeColor(64, 64, 64);
constexpr Color kScreenGrid = MakeColor(224, 224, 224);
constexpr ChartLineStyle kMonochromeStyles[] = {ChartLineStyle::Solid, ChartLineStyle::Dot, ChartLineStyle::DashDot,
                                                ChartLineStyle::DashDotDot, ChartLineStyle::Dash};

}  // namespace

CChartPages::CChartPages(CZYNChart chart, CDC& dc, const CRect& body, bool monochrome)
    : m_chart(std::move(chart)), m_dc(dc) {
    if (!m_chart)
        return;
    m_chart.SetUseAbsoluteHeight(true);
    m_chart.SetPrintSelection(false);
    m_chart.SetPageRect(body);
    if (monochrome)
        MakeMonochrome();
}

CChartPages::~CChartPages() {
    if (m_chart)
        ComBoundary([this] { RestoreScreenLook(); });
}

void CChartPages::MakeMonochrome() {
    m_chart.SetGridLineColor(kMonochromeGrid);
    m_chart.SetGridLineStyle(ChartLineStyle::Dot);
    for (int position = 0; position < m_chart.GetNumDiagrams(); ++position) {
        const CChartDiagram diagram = m_chart.Diagram(position);
        const int count = diagram.GetType() == ChartDiagramType::Time ? diagram.GetNumSignals() : 0;
        for (int index = 0; index < count; ++index) {
            const CChartSignal signal = diagram.Signals(index);
            m_screenLooks.push_back({signal, signal.GetColor(), signal.GetLineStyle()});
            signal.SetColor(kBlack);
            signal.SetLineStyle(kMonochromeStyles[index % CountOf(kMonochromeStyles)]);
        }
    }
}

void CChartPages::RestoreScreenLook() const {
    m_chart.SetUseAbsoluteHeight(false);
    m_chart.SetGridLineColor(kScreenGrid);
    m_chart.SetGridLineStyle(ChartLineStyle::Solid);
    for (const auto& [signal, color, style] : m_screenLooks) {
        signal.SetColor(color);
        signal.SetLineStyle(style);
    }
}

int CChartPages::CountChartPages(int top) const {
    return m_chart ? std::max(m_chart.GetNumberPages(m_dc.Handle(), top), 1) : 1;
}

void CChartPages::PrintChartPage(int page, int top) const {
    if (m_chart)
        m_chart.PrintPage(m_dc.Handle(), page, top);
}

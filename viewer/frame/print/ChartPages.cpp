/*
 * Prepares a chart for paper, counts and prints its pages, and gives it back its screen look at
 * the end. The constructor sets the page, splits a last binary diagram that is too long and, if
 * asked, turns time signals black. What it changes is noted in members for the destructor, so the
 * object has to live until the last page is printed. Without a chart it counts one page and prints
 * nothing on it.
 */
#include "viewer/frame/print/ChartPages.h"

namespace {

constexpr Color kMonochromeGrid = MakeColor(64, 64, 64);
constexpr Color kScreenGrid = MakeColor(224, 224, 224);
constexpr ChartLineStyle kMonochromeStyles[] = {ChartLineStyle::Solid, ChartLineStyle::Dot, ChartLineStyle::DashDot,
                                                ChartLineStyle::DashDotDot, ChartLineStyle::Dash};

constexpr int kAxisHeight = 250;  // More than a binary diagram needs beyond its rows.

std::vector<CChartSignal> EnabledSignals(const CChartDiagram& diagram) {
    std::vector<CChartSignal> signals;
    for (int index = 0; index < diagram.GetNumSignals(); ++index) {
        if (CChartSignal signal = diagram.Signals(index); signal.GetEnable())
            signals.push_back(std::move(signal));
    }
    return signals;
}

}  // namespace

CChartPages::CChartPages(CZYNChart chart, CDC& dc, const CRect& body, bool monochrome)
    : m_chart(std::move(chart)), m_dc(dc) {
    if (!m_chart)
        return;
    m_chart.SetUseAbsoluteHeight(true);
    m_chart.SetPrintSelection(false);
    m_chart.SetPageRect(body);
    // Taken before the split, as the count to go back to.
    m_screenDiagrams = m_chart.GetNumDiagrams();
    SplitLastDiagram(body);
    if (monochrome)
        MakeMonochrome();
}

CChartPages::~CChartPages() {
    if (m_chart)
        ComBoundary([this] { RestoreScreenLook(); });
}

/// The chart never breaks a diagram, so the rows of a long list of binary signals would run off the paper.
void CChartPages::SplitLastDiagram(const CRect& body) {
    const CChartDiagram last = m_chart.Diagram(m_screenDiagrams - 1);
    if (!last || last.GetType() != ChartDiagramType::Binary || !last.GetEnable())
        return;
    int bottom = body.top;
    m_chart.GetNumberPages(m_dc.Handle(), bottom);
    // Heights fall down the page, so a bottom at or above the body's edge means that everything
    // fits.
    if (bottom >= body.bottom)
        return;

    const std::vector<CChartSignal> rows = EnabledSignals(last);
    // Rows are shared out by height. With 40 rows, a body from 0 to -2500 and a chart ending at
    // -3000, 40 * (2500 - 250) / 3000 gives 30 rows, then 10. The minimum of 1 keeps the loop
    // below moving.
    const int perPage = std::max(MulDiv(CountOf(rows), body.top - body.bottom - kAxisHeight, body.top - bottom), 1);
    m_splitDiagram = last;
    // The original is hidden, or its rows would be printed twice.
    last.SetEnable(false);
    for (int first = 0; first < CountOf(rows); first += perPage)
        AppendRows(std::span(rows).subspan(first, std::min(perPage, CountOf(rows) - first)));
}

void CChartPages::AppendRows(std::span<const CChartSignal> rows) {
    const int index = m_chart.GetNumDiagrams();
    m_chart.SetNumDiagrams(Saturate<short>(index + 1));
    const CChartDiagram diagram = m_chart.Diagram(index);
    if (!diagram)
        return;
    diagram.SetType(ChartDiagramType::Binary);
    diagram.SetNumSignals(0);
    diagram.SetBinaryAutoscale(true);
    diagram.SetLegend(false);
    diagram.SetShadow(false);
    diagram.SetShowName(false);
    diagram.XAxis().SetType(m_splitDiagram.XAxis().GetType());
    for (const CChartSignal& row : rows)
        diagram.AddSignal(row);
}

void CChartPages::MakeMonochrome() {
    m_chart.SetGridLineColor(kMonochromeGrid);
    m_chart.SetGridLineStyle(ChartLineStyle::Dot);
    for (int position = 0; position < m_chart.GetNumDiagrams(); ++position) {
        const CChartDiagram diagram = m_chart.Diagram(position);
        const int count = diagram.GetType() == ChartDiagramType::Time ? diagram.GetNumSignals() : 0;
        for (int index = 0; index < count; ++index) {
            const CChartSignal signal = diagram.Signals(index);
            // The old look has to be saved before the two setters overwrite it.
            m_screenLooks.push_back({signal, signal.GetColor(), signal.GetLineStyle()});
            signal.SetColor(kBlack);
            // Line styles replace the colors to tell signals apart. They repeat after five, so
            // signal 5 is solid again like signal 0.
            signal.SetLineStyle(kMonochromeStyles[index % CountOf(kMonochromeStyles)]);
        }
    }
}

void CChartPages::RestoreScreenLook() const {
    m_chart.SetUseAbsoluteHeight(false);
    if (m_splitDiagram) {
        // Lowering the count drops the diagrams that AppendRows put at the end.
        m_chart.SetNumDiagrams(m_screenDiagrams);
        m_splitDiagram.SetEnable(true);
    }
    // The grid gets fixed screen values, not saved ones, even after a print in color.
    m_chart.SetGridLineColor(kScreenGrid);
    m_chart.SetGridLineStyle(ChartLineStyle::Solid);
    for (const auto& [signal, color, style] : m_screenLooks) {
        signal.SetColor(color);
        signal.SetLineStyle(style);
    }
}

int CChartPages::CountChartPages(int top) const {
    // `top` is a copy, so the bottom that the chart writes into it is discarded.
    return m_chart ? std::max(m_chart.GetNumberPages(m_dc.Handle(), top), 1) : 1;
}

void CChartPages::PrintChartPage(int page, int top) const {
    if (m_chart)
        m_chart.PrintPage(m_dc.Handle(), page, top);
}

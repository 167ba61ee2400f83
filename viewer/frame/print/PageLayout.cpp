/*
 * Lays out the whole document in the constructor and later draws single pages from the result. The
 * layout works from the outside in: paper, margins, header and footer, then the body, which the
 * information lines fill first and the chart after them. Text extents and font heights depend on
 * the mapping mode, so PrepareDC comes before any measuring and again before any drawing.
 */
#include "viewer/frame/print/PageLayout.h"

#include "viewer/frame/print/PageParts.h"

namespace {

constexpr int kBindingMargin = 200;
constexpr int kMargin = 100;
constexpr int kBaseFontSize = 10;

}  // namespace

CPageLayout::CPageLayout(CDC& printer, PrintDocument document, const CZYNChart& chart, bool monochrome)
    : m_dc(printer), m_document(std::move(document)) {
    const SavedDC saved(m_dc);
    PrepareDC();
    LayOutFrame();
    // Y grows upwards, so a top at or below the bottom means an empty body. The page count then
    // stays 0, and neither m_info nor m_chart exists.
    if (m_body.top <= m_body.bottom)
        return;
    m_info.emplace(m_dc, m_document, m_body);
    m_chart.emplace(chart, m_dc, m_body, monochrome);
    PlaceChart();
}

void CPageLayout::PrepareDC() const {
    m_dc.SetMapMode(MM_LOMETRIC);
    m_dc.SelectStockObject(BLACK_PEN);
    m_dc.SelectStockObject(NULL_BRUSH);
    m_dc.SetTextAlign(TA_LEFT | TA_TOP);
    m_dc.SetBkMode(TRANSPARENT);
}

void CPageLayout::LayOutFrame() {
    m_spacing = ScopedPrintFont(m_dc, "Arial", kBaseFontSize).SampleExtent();
    const int line = m_spacing.cy;
    // The printable area has its bottom at a negative y. If it is 2000 by 2800 and a line is 40
    // high, the area runs from 200 to 1900 across and from -120 down to -2700, and the body before
    // decoration from -160 to -2620.
    const CRect paper = m_dc.DPtoLP(CRect{0, 0, m_dc.GetDeviceCaps(HORZRES), m_dc.GetDeviceCaps(VERTRES)});
    m_area = {paper.left + kBindingMargin, paper.top - kMargin - line / 2, paper.right - kMargin,
              paper.bottom + kMargin};

    m_body = {m_area.left, m_area.top - line, m_area.right, m_area.bottom + 2 * line};
    if (!m_document.decorate)
        return;
    // The header and footer of page 1 set the body for all pages.
    PageDecoration parts = m_document.decorate(1);
    const auto heightOf = [this](std::vector<PagePart>& section) {
        return CPageParts(m_dc, std::move(section), m_area.left, m_area.right).Height();
    };
    m_body.top = SubtractCoordinates(m_body.top, heightOf(parts.header));
    m_body.bottom = AddCoordinates(m_body.bottom, heightOf(parts.footer));
}

void CPageLayout::PlaceChart() {
    m_chartPage = m_info->LastPage();
    m_chartTop = m_info->EndY();
    int chartPages = m_chart->CountChartPages(m_chartTop);

    // In a body from -160 to -2620, a chart top at -1500 gives 1340 * 100 / 2460 = 54 percent,
    // above the default limit of 50. The pages are counted again after the move, because the chart
    // has more room there.
    const int percentFilled = (m_body.top - m_chartTop) * 100 / (m_body.top - m_body.bottom);
    if (chartPages > 1 && percentFilled > m_document.wrapAfter) {
        ++m_chartPage;
        m_chartTop = m_body.top;
        chartPages = m_chart->CountChartPages(m_chartTop);
    }
    // The chart's first page is shared with the information: one that begins on page 3 and takes 2
    // pages ends on page 4.
    m_pageCount = m_chartPage + chartPages - 1;
}

// Needs a page count above 0, since m_info and m_chart are used unchecked.
void CPageLayout::PrintPage(int page) const {
    const SavedDC saved(m_dc);
    PrepareDC();
    if (m_document.decorate)
        DrawFrame(page);
    m_info->PrintPage(page);
    if (page >= m_chartPage)
        m_chart->PrintChartPage(page - m_chartPage + 1, m_chartTop);
}

void CPageLayout::DrawFrame(int page) const {
    PageDecoration parts = m_document.decorate(page);
    CPageParts header(m_dc, std::move(parts.header), m_area.left, m_area.right);
    header.FitCenteredParts(m_spacing.cx);
    header.Draw(m_area.top);
    const CPageParts footer(m_dc, std::move(parts.footer), m_area.left, m_area.right);
    // Placed by its own height, so that the footer ends at the bottom of the area even if it is
    // not as high as that of page 1.
    footer.Draw(m_area.bottom + footer.Height());

    for (const int y : {m_body.top + m_spacing.cy, m_body.bottom - m_spacing.cy})
        m_dc.Line({m_area.left, y}, {m_area.right, y});
}

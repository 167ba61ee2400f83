#pragma once

#include <optional>

#include "viewer/frame/print/ChartPages.h"
#include "viewer/frame/print/InfoPages.h"

/// A document laid out for a printer: on every page a header and a footer, and between them first the information
/// lines and then the chart. Lengths are tenths of a millimetre, and y grows upwards from 0 at the top of the page.
class CPageLayout {
public:
    CPageLayout(CDC& printer, PrintDocument document, const CZYNChart& chart, bool monochrome);

    /// 0 when header and footer leave no room.
    int GetPageCount() const { return m_pageCount; }
    /// Draws on the page that has been started. Pages are counted from 1.
    void PrintPage(int page) const;

private:
    void PrepareDC() const;
    void LayOutFrame();
    void PlaceChart();
    void DrawFrame(int page) const;

    CDC& m_dc;
    PrintDocument m_document;
    CSize m_spacing;  // Of "Xg" in the base font.
    CRect m_area;     // Header, body and footer.
    CRect m_body;
    std::optional<CInfoPages> m_info;
    std::optional<CChartPages> m_chart;
    int m_chartPage = 0;  // Where the chart begins.
    int m_chartTop = 0;
    int m_pageCount = 0;
};

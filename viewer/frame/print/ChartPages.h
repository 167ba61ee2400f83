#pragma once

#include <span>
#include <vector>

#include "platform/win/DC.h"
#include "viewer/frame/chart/ZYNChart.h"

/// The chart, set up for printing into the bodies of pages for as long as this lives. It may be an empty wrapper.
class CChartPages {
public:
    /// Without colours, the curves of a diagram differ by their line styles.
    CChartPages(CZYNChart chart, CDC& dc, const CRect& body, bool monochrome);
    ~CChartPages();

    CChartPages(const CChartPages&) = delete;
    CChartPages& operator=(const CChartPages&) = delete;

    // `top` is where the first diagram begins on the first page.

    /// At least 1.
    int CountChartPages(int top) const;
    /// Pages are counted from 1.
    void PrintChartPage(int page, int top) const;

private:
    struct ScreenLook {
        CChartSignal signal;
        Color color;
        ChartLineStyle style;
    };

    void MakeMonochrome();
    void SplitLastDiagram(const CRect& body);
    void AppendRows(std::span<const CChartSignal> rows);
    void RestoreScreenLook() const;

    CZYNChart m_chart;
    CDC& m_dc;
    std::vector<ScreenLook> m_screenLooks;
    int m_screenDiagrams = 0;
    CChartDiagram m_splitDiagram;  // Switched off, while diagrams behind those of the screen stand in for it.
};

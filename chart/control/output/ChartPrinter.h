#pragma once

#include "chart/control/model/ChartContent.h"
#include "chart/control/model/Pagination.h"
#include "platform/ole/Com.h"
#include "platform/win/DC.h"

class CZYNChartCtrl;

/// Draws the chart into the print job of a host. Automation has no type for a device context, so `dc` carries its
/// handle; anything else there has no pages and prints nothing.
class CChartPrinter {
public:
    explicit CChartPrinter(CZYNChartCtrl& control) : m_control(control) {}

    /// In logical units of the host's device context, with y pointing up.
    void SetPageRect(const CRect& page) { m_pageRect = page; }
    /// `y` is where the chart starts on its first page, and becomes where it ends on its last.
    int GetNumberPages(IUnknown* dc, int& y);
    /// Pages count from 1.
    void PrintPage(IUnknown* dc, int number, int startY);
    /// The whole chart, made to fit.
    void PrintCtrl(IUnknown* dc, const CRect& bounds);
    /// Gives the diagrams their absolute heights for the width of the page, or else of the window.
    void CalculateHeight();

private:
    DiagramList PrintedDiagrams() const;
    PageTable LayoutPages(CDC& dc, const DiagramList& diagrams, int startY);

    CZYNChartCtrl& m_control;
    CRect m_pageRect;
};

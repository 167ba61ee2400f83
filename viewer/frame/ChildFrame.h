#pragma once

#include <memory>

#include "platform/win/frame/SplitterWnd.h"
#include "viewer/frame/chart/ChartView.h"

/// Everything below the toolbar: a product's upper pane above its chart.
class CChildFrame : public CSplitterWnd {
public:
    CChildFrame(std::unique_ptr<CView> upperPane, int upperHeight, std::unique_ptr<CChartView> chartView)
        : CSplitterWnd(Split::Rows, upperHeight),
          m_upperPane(std::move(upperPane)),
          m_chartView(std::move(chartView)) {}

    CView& GetUpperPane() const { return *m_upperPane; }
    CChartView& GetChartView() const { return *m_chartView; }

private:
    bool OnInitialUpdate() override { return CreatePanes(*m_upperPane, *m_chartView); }

    std::unique_ptr<CView> m_upperPane;
    std::unique_ptr<CChartView> m_chartView;
};

#pragma once

#include <optional>

#include "platform/ole/Connections.h"
#include "platform/ole/container/ControlHost.h"
#include "platform/win/frame/Menu.h"
#include "platform/win/frame/View.h"
#include "viewer/frame/chart/DialogExportClipboard.h"
#include "viewer/frame/chart/ZYNChart.h"
#include "viewer/frame/print/PrintDocument.h"

/// A pane that is covered by the chart control, with its context menu and printing: the base of a product's signal
/// view, which fills the chart.
class CChartView : public CView {
public:
    CChartView();

    /// Empty when the control could not be created, and after the window has ended.
    const CZYNChart& GetChart() const { return m_chart; }
    /// For changes after which the control does not repaint by itself.
    void InvalidateChart(bool erase) const;

protected:
    // What a product supplies. All but the last are called only while there is a chart.

    /// The chart is new, and has the look that the products share.
    virtual void OnChartCreated() = 0;
    virtual void OnCursorMoved() {}
    /// "Optimize", "All" of the context menu.
    virtual void OnOptimizeAll() = 0;
    virtual PrintDocument GetPrintDocument() = 0;

private:
    bool OnInitialUpdate() override;
    void OnDestroy() override;
    void OnSize(CSize client) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateChart();
    void RemoveChart();
    void SetCommonProperties();
    void OnChartEvent(ChartEvent event, std::span<const VARIANT> arguments);

    // ChartViewMenu.cpp
    void OnChartContextMenu(int diagram);
    void ListDiagrams(CMenu menu) const;
    void ListSignals(CMenu menu) const;
    CChartDiagram ContextDiagram() const;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnChartCommand(int id);
    bool OnSwitchCommand(int id);

    std::optional<CControlHost> m_host;
    CZYNChart m_chart;
    std::optional<CEventConnection> m_events;
    int m_contextDiagram = -1;  // Under the pointer at the last request for the menu.
    CDialogExportClipboard m_exportDialog;
};

#pragma once

#include "recorder/SignalStore.h"
#include "viewer/frame/chart/ChartView.h"

/// The recorder's chart: a diagram for each group, over the time since the first point.
class CSignalView : public CChartView {
public:
    explicit CSignalView(const CSignalStore& store) : m_store(store) {}

    /// From scratch.
    void BuildChart();

private:
    void OnChartCreated() override;
    void OnOptimizeAll() override { GetChart().ZoomAll(); }
    PrintDocument GetPrintDocument() override { return {.name = "KVL-Plugin"}; }

    const CSignalStore& m_store;
};

#pragma once

#include "recorder/SignalStore.h"
#include "viewer/frame/GridView.h"

/// The table of samples: a row for each signal and a column for each time.
class CMeasureView : public CGridView {
public:
    explicit CMeasureView(const CSignalStore& store) : m_store(store) {}

    void BuildTable(bool showLatest);

private:
    void SetupGrid() override { BuildTable(false); }
    void FillRow(int row, const KVLSignal& signal, const std::vector<double>& columnTimes);

    const CSignalStore& m_store;
};

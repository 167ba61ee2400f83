/*
 * Drives the importer against a chart in memory: Import reads the configuration, lets the importer
 * check the data, and goes on to build the diagrams and fill them once both are accepted.
 */
#pragma once

#include "chart/control/comtrade/ComtradeImport.h"
#include "chart/diagram/tests/FakeDiagramOwner.h"

/// A chart without a window to import into.
class CFakeImportTarget : public CFakeDiagramOwner, public IImportTarget {
public:
    /// False when the configuration or the data is refused.
    bool Import(
        std::string_view cfg, std::string_view dat, const std::function<void()>& step = [] {}) {
        std::optional<ComtradeConfig> config = ReadCFG(cfg);
        if (!config)
            return false;
        CComtradeImport importer(*this, std::move(*config));
        if (!importer.AcceptsData(dat))
            return false;
        importer.BuildChart();
        importer.ReadDAT(dat, step);
        return true;
    }

    // Diagram 0 holds the state of the trigger, so channel 0 is in diagram 1. The binary signals
    // share the last diagram.
    CQZSignal& Analog(int channel) const { return *diagrams.at(channel + 1)->GetSignal(0); }
    CQZSignal& Binary(int channel) const { return *diagrams.back()->GetSignal(channel); }

    // The returned span views the member diagrams, so it becomes invalid when that list changes.
    std::span<const Owned<CQZDiagram>> ReplaceDiagrams(short count) override {
        diagrams.clear();
        while (CountOf(diagrams) < count)
            AddDiagram();
        return diagrams;
    }
    void ShowRecord(const std::string& station, double begin) override {
        caption = station;
        range.min = begin;
    }
    void SetRecordRange(double begin, double end) override { range = {begin, end}; }

    std::string caption;
    ValueRange range;
};

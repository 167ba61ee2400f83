/*
 * Feeds the input to a chart's archive loader and then uses the chart in whatever state the load
 * left it, also after a format error. The seeds are archives that small charts built here have
 * stored themselves. One builder varies the diagram type and the kind of x axis, the other stores
 * a signal whose first part is equidistant.
 */
#include "fuzz/ChartUse.h"
#include "fuzz/Fuzzer.h"

namespace {

/// A diagram of the type with the sample data of a new signal, and a sampled signal of the chart's own where it fits.
std::string StoreChart(DiagramType type, int xAxisType) {
    CBareChart chart(1);
    CQZDiagram& diagram = *chart.content.GetDiagram(0);
    diagram.SetType(type);
    diagram.SetNumSignals(1);
    diagram.SetXAxisType(xAxisType);
    diagram.SetStyle(DiagramStyle::Legend, true);
    if (type == DiagramType::Time) {
        diagram.GetSignal(0)->SetSigPartDeltaX(0, 5);
        CQZSignal& shared = SetSamples(chart.content.Signals().Add(), {});
        // The spacing grows with x while the values rise evenly through zero: index 5 gives (25,
        // 0), and the last index, 11, gives (121, 240).
        for (int index = 0; index < 12; ++index)
            shared.SetValueAt(index * index, 40 * index - 200);
        shared.AddComment({30, 4, "Peak"});
        // The invalid x lies between two samples, those at 36 and 49, and not on one.
        shared.AddInvalidX(40);
        diagram.AddSignal(&shared);
    }
    return std::string(AsText(chart.Store()));
}

std::string StoreEquidistantSignal() {
    CBareChart chart(2);
    for (const auto& diagram : chart.content.Diagrams())
        diagram->SetNumSignals(1);
    CQZSignal& signal = *chart.content.GetDiagram(0)->GetSignal(0);
    signal.SetNumSignalParts(2);
    signal.SetSigPartType(0, PartType::Equidistant);
    signal.SetSigPartXEnd(0, 50);
    signal.SetDeltaX(20);
    signal.SetValueArray(0, std::vector<double>{1, -2, 3, -4, 5, -6});
    return std::string(AsText(chart.Store()));
}

}  // namespace

bool Fuzz(std::string_view input) {
    CBareChart chart;
    bool whole = true;
    // Only a format error is caught here; an exception of another type leaves Fuzz.
    try {
        chart.Load(AsBytes(input));
    } catch (const CFormatError&) {
        whole = false;  // The control goes on with what was read.
    }
    UseChart(chart);
    return whole;
}

std::vector<std::string> MakeSeeds() {
    return {StoreChart(DiagramType::Time, 0),
            StoreChart(DiagramType::Time, kAxisLogarithmic),
            StoreChart(DiagramType::Time, kAxisDateTime),
            StoreChart(DiagramType::Binary, 0),
            StoreChart(DiagramType::State, 0),
            StoreChart(DiagramType::XY, 0),
            StoreChart(DiagramType::TextPoints, 0),
            StoreEquidistantSignal()};
}

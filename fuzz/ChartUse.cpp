/*
 * Drives a loaded chart through the calls that a user's session would make, mostly dropping the
 * results. UseChart lays the chart out first, because tracing and pointing take the plot rectangle
 * from the layout. It then reads and traces the signals of each enabled diagram, rezooms the axes,
 * lays out again, and ends with pointing, export and a round trip through storage.
 */
#include "fuzz/ChartUse.h"

#include <numeric>

#include "chart/control/comtrade/ComtradeExport.h"
#include "chart/diagram/drawing/geometry/Compression.h"
#include "chart/diagram/drawing/geometry/CurveTracer.h"
#include "chart/diagram/interaction/DiagramZoom.h"
#include "chart/diagram/layout/DiagramScaling.h"

namespace {

// Swallows the drawing, so that the tracer runs in full without a device.
class CNoOutput final : public ICurveOutput {
    void DrawPolylines(const Polylines&) override {}
    void DrawMarkers(std::span<const CPoint>) override {}
};

void TraceCurve(CQZSignal& signal, ValueRange range, const PlotMapping& mapping) {
    // Compression is tried only for composite signals on two linear axes. When it succeeds the
    // curve is done; otherwise the tracer walks it.
    if (signal.GetSignalType() == SignalType::Composite && !mapping.x.IsLogarithmic() && !mapping.y.IsLogarithmic() &&
        CompressCurve(signal, range, mapping, mapping.plot.Size().cx))
        return;
    CNoOutput output;
    CCurveTracer tracer(mapping, {signal.GetEnableFill(), signal.IsMarkerVisible()}, output);
    WalkCurve(signal, range, mapping.x, CurveEnd::HoldLastValue, tracer);
    tracer.Finish();
}

/// On the diagram's plot, and on one so narrow that a few samples crowd.
void TraceCurve(CQZDiagram& diagram, CQZSignal& signal) {
    // Without a y axis there is no scale to map the values with.
    const CQZAxis* yAxis = diagram.YAxis(diagram.GetAxisIndexOfSignal(signal));
    if (!yAxis)
        return;
    signal.SetXYDiagramMode(diagram.GetDiagramType() == DiagramType::XY);
    for (const CRect& plot : {diagram.Layout().plot, CRect{0, 0, 2, -100}}) {
        TraceCurve(signal, diagram.XAxis().GetDrawnRange(),
                   {plot, diagram.XAxis().GetScale(), yAxis->GetScale(), diagram.GetUnitFactor(signal)});
    }
}

void ReadSignal(CQZDiagram& diagram, CQZSignal& signal) {
    const double x = diagram.Cursors().GetCursorValue(0);
    signal.GetXRange();
    signal.GetValueAt(x);
    signal.GetStateInForce(x);
    signal.GetBinaryValueAt(x, kValuePart);
    signal.Rewind();
    // The calls short-circuit: binary points are drained first, then states, then texts. The loop
    // ends once all three give nothing in the same pass.
    while (signal.GetNextBinaryPoint(kValuePart) || signal.GetNextStatePoint() || signal.GetNextTextPoint()) {
    }
    if (signal.IsCurve())
        TraceCurve(diagram, signal);
}

void PointAt(CQZDiagram& diagram) {
    const CRect& plot = diagram.Layout().plot;
    // The centre of the plot; midpoint cannot overflow, even with extreme coordinates.
    const CPoint point = {std::midpoint(plot.left, plot.right), std::midpoint(plot.top, plot.bottom)};
    diagram.Cursors().UpdatePositions();
    HitTest(diagram, point, {.includeNonInteractive = true});
    diagram.Cursors().SnapCursorX(0, diagram.PixelToValue(point, 0).x);
    // Zooms to the quarter between the plot's left top corner and its centre.
    ZoomToRect(diagram, {plot.left, plot.top, point.x, point.y});
}

void Export(const CBareChart& chart) {
    constexpr ExportRange kRange = {-5, 15};
    ExportSettings settings;
    settings.channels = OfferChannels(chart.GetDiagrams());
    // When Prepare gives no record, nothing is written. The data goes to a sink that ignores it.
    if (const auto record = CComtradeExport::Prepare(settings, kRange, {2024, 3, 14})) {
        WriteCFG(record->Config());
        record->WriteDAT([](std::string_view) {});
    }
}

}  // namespace

void UseChart(CBareChart& chart) {
    chart.LayOut({.absolute = chart.settings.useAbsoluteHeight});
    for (CQZDiagram* diagram : chart.content.EnabledDiagrams()) {
        for (int index = 0; index < diagram->GetNumSignals(); ++index)
            ReadSignal(*diagram, *diagram->GetSignal(index));
        RezoomXYXAxis(*diagram);
        RezoomYAxes(*diagram);
    }
    chart.LayOut();
    if (CQZDiagram* diagram = chart.content.FirstEnabledDiagram())
        PointAt(*diagram);
    Export(chart);
    // Loads into a fresh chart, so the caller's stays as it is.
    CBareChart().Load(chart.Store());
}

/*
 * Draws the curve of a signal, or the filled band between two others, within a strip of the plot.
 * DrawCurve works out which X range can show there and passes it to DrawBand or CCurvePainter. The
 * painter tries a compressed drawing by columns first and otherwise walks the points through a
 * tracer, which calls back into it with finished polylines and markers. A compressed result drawn
 * for the whole screen is kept with the shown signal for later use.
 */
#include <vector>

#include "chart/diagram/drawing/Painters.h"
#include "chart/diagram/drawing/geometry/BandTracer.h"
#include "chart/diagram/drawing/geometry/Compression.h"
#include "chart/diagram/drawing/geometry/CurveTracer.h"
#include "platform/base/ScopedValue.h"

namespace {

/// The X whose points can show in the strip, when lines and markers reach that many units beyond them.
ValueRange RangeOfStrip(const CQZDiagram& diagram, Strip strip, int reach) {
    const CQZAxis& axis = diagram.XAxis();
    const CRect& plot = diagram.Layout().plot;
    ValueRange range = axis.GetDrawnRange();
    // Each side narrows the range only if it still lies inside the plot after widening. In a plot
    // from 0 to 500, a strip from 100 to 200 with a reach of 5 gives the X of pixels 95 to 205.
    if (const int left = SubtractCoordinates(strip.left, reach); left > plot.left)
        range.min = axis.PixelToValue(left, plot.left, plot.right);
    if (const int right = AddCoordinates(strip.right, reach); right < plot.right)
        range.max = axis.PixelToValue(right, plot.left, plot.right);
    return range;
}

/// Passes on the markers of a curve whose line is drawn otherwise.
class CMarkersOnly final : public ICurveOutput {
public:
    // Keeps only a reference, so the output must outlive this object.
    explicit CMarkersOnly(ICurveOutput& output) : m_output(output) {}

    void DrawPolylines(const Polylines&) override {}
    void DrawMarkers(std::span<const CPoint> centers) override { m_output.DrawMarkers(centers); }

private:
    ICurveOutput& m_output;
};

// Implements the output interface privately, so only its own methods can hand it to a tracer. It
// holds references to the device context, signal and mapping, which must outlive it.
class CCurvePainter final : private ICurveOutput {
public:
    // A metafile's device context reports the capabilities of its reference device, so it has to
    // be recognised before the technology is asked for.
    CCurvePainter(CDC& dc, CQZSignal& signal, const PlotMapping& mapping, int lineWidth)
        : m_dc(dc),
          m_signal(signal),
          m_mapping(mapping),
          m_technology(dc.IsMetafile() ? DT_METAFILE : dc.GetDeviceCaps(TECHNOLOGY)),
          m_pen(signal.GetLineStyle(), lineWidth, signal.GetColor()) {}

    /// The compressed curve, if it was drawn so.
    std::optional<CompressedCurve> Draw(ValueRange range);

private:
    std::optional<CompressedCurve> DrawCompressed(ValueRange range);
    void DrawStrokes(std::span<const Stroke> strokes);
    void DrawLines(const Polylines& lines);
    void FillOutlines(const Polylines& outlines, HBRUSH brush);
    bool IsLineVisible() const { return m_signal.GetLineStyle() != PS_NULL; }

    void DrawPolylines(const Polylines& pieces) override;
    void DrawMarkers(std::span<const CPoint> centers) override {
        CMarkerPainter(m_signal).Draw(m_dc, centers, MarkerStyleOf(m_signal));
    }

    CDC& m_dc;
    CQZSignal& m_signal;
    const PlotMapping& m_mapping;
    int m_technology;
    CPenEx m_pen;
};

// Restores the highlight on every way out, including the early return for a compressed curve
// without markers.
std::optional<CompressedCurve> CCurvePainter::Draw(ValueRange range) {
    // As the reference of an XY or band signal, it would leave out the points on the boundaries of its parts.
    const ScopeExit restoreHighlight([this, was = m_signal.GetHighlight()] { m_signal.SetHighlight(was); });
    m_signal.SetHighlight(false);

    m_pen.SelectInto(m_dc);
    std::optional<CompressedCurve> compressed = DrawCompressed(range);
    if (compressed && !m_signal.IsMarkerVisible())
        return compressed;
    // A compressed line leaves its markers to a walk of their own, so that a curve of markers alone shows at every
    // zoom.
    CMarkersOnly markersOnly(*this);
    // After a compressed drawing the tracer gets no fill and an output that drops lines, so that
    // the curve isn't drawn twice.
    CCurveTracer tracer(m_mapping, {!compressed && m_signal.GetEnableFill(), m_signal.IsMarkerVisible()},
                        compressed ? static_cast<ICurveOutput&>(markersOnly) : *this);
    WalkCurve(m_signal, range, m_mapping.x, CurveEnd::HoldLastValue, tracer);
    tracer.Finish();
    return compressed;
}

/// None when the curve has to be drawn point by point.
std::optional<CompressedCurve> CCurvePainter::DrawCompressed(ValueRange range) {
    // Compression works by columns and is limited to composite signals on linear axes. Raster
    // devices use it regardless of the signal's setting, other devices only if the signal enables
    // it, and metafiles never.
    const bool raster = m_technology == DT_RASDISPLAY || m_technology == DT_RASPRINTER;
    if (m_signal.GetSignalType() != SignalType::Composite || m_mapping.x.IsLogarithmic() ||
        m_mapping.y.IsLogarithmic() || m_technology == DT_METAFILE || !(raster || m_signal.GetEnableCompression()))
        return std::nullopt;

    // On a raster device there is one column for each device pixel of the plot's width. Elsewhere
    // the signal sets the number.
    const int columns = raster ? m_dc.LPtoDP(m_mapping.plot.Size()).cx : m_signal.GetNumberCompressionPoints();
    std::optional<CompressedCurve> curve = CompressCurve(m_signal, range, m_mapping, columns);
    // With an invisible line the curve is still returned, so the caller treats it as compressed
    // and adds just the markers.
    if (!curve || !IsLineVisible())
        return curve;

    DrawStrokes(curve->strokes);
    // Lines and filled rectangles leave out their far edges, hence the extra unit to the right and
    // downwards. A band from x 10 to 20 and y 8 down to 5 is filled as 10 to 21 and 8 to 4, which
    // covers its last column and row.
    for (const CRect& band : curve->bands) {
        if (band.top == band.bottom)
            m_dc.Line(band.TopLeft(), {band.right + 1, band.top});
        else
            m_dc.FillSolidRect({band.left, band.top, band.right + 1, band.bottom - 1}, m_signal.GetColor());
    }
    return curve;
}

void CCurvePainter::DrawStrokes(std::span<const Stroke> strokes) {
    Polylines batch;
    for (const Stroke& stroke : strokes) {
        // A line leaves out its last pixel, which may be the very peak, or the only one.
        batch.points.insert(batch.points.end(), {{stroke.x, stroke.top}, {stroke.x, stroke.bottom - 1}});
        batch.counts.push_back(2);
        // The last stroke is recognised by its address, as its values may occur more than once,
        // and it flushes the remainder. The exchange leaves an empty batch for the next strokes.
        if (CountOf(batch.points) > kBatchSize || &stroke == &strokes.back())
            DrawLines(std::exchange(batch, {}));
    }
}

void CCurvePainter::DrawPolylines(const Polylines& pieces) {
    if (!m_signal.GetEnableFill())
        return DrawLines(pieces);

    CBrushEx brush(FillBrushOf(m_signal));
    // A single outline can be filled and stroked in one call. Several are filled together first,
    // and their visible lines follow, so that the fill can't cover them.
    if (pieces.counts.size() == 1) {
        brush.SelectInto(m_dc);
        m_dc.Polygon(pieces.points);
    } else {
        FillOutlines(pieces, brush.Get());
        DrawLines(VisibleRuns(pieces, m_mapping.plot));
    }
}

void CCurvePainter::DrawLines(const Polylines& lines) {
    if (!IsLineVisible() || lines.counts.empty())
        return;
    // On a screen several lines go out in one call, which takes its counts as DWORD. Other devices
    // get them one by one.
    if (m_technology == DT_RASDISPLAY && lines.counts.size() > 1)
        return m_dc.PolyPolyline(lines.points, std::vector<DWORD>(lines.counts.begin(), lines.counts.end()));
    for (const std::span<const CPoint> line : lines.Lines())
        m_dc.Polyline(line);
}

/// An outline inside another makes a hole.
void CCurvePainter::FillOutlines(const Polylines& outlines, HBRUSH brush) {
    // CombineRgn needs an existing region as its target, so the sum starts as an empty one. XOR
    // cancels what two outlines share, while WINDING keeps a single outline filled where it
    // overlaps itself.
    const Unique<HRGN> area(CreateRectRgn(0, 0, 0, 0));
    for (const std::span<const CPoint> outline : outlines.Lines())
        CombineRgn(area.get(), area.get(), MakePolygonRegion(outline, WINDING).get(), RGN_XOR);
    m_dc.FillRgn(area.get(), brush);
}

void DrawBand(CDC& dc, CQZSignal& signal, const PlotMapping& mapping, ValueRange range) {
    CQZSignal* first = signal.GetRefSignal(0);
    CQZSignal* second = signal.GetRefSignal(1);
    if (!first || !second)
        return;

    // The pen has the fill's colour, so the polygons' edges don't stand out. Both tools must be
    // selected before the trace, whose callback draws with them.
    CPenEx pen(PS_SOLID, 0, signal.GetFillColorRef());
    CBrushEx brush(FillBrushOf(signal));
    pen.SelectInto(dc);
    brush.SelectInto(dc);
    TraceBand(*first, *second, static_cast<FillMode>(signal.GetFillMode()), range, mapping,
              [&](std::span<const CPoint> polygon) { dc.Polygon(polygon); });
}

}  // namespace

void DrawCurve(CDC& dc, CQZDiagram& diagram, int index, Strip strip) {
    CQZSignal& signal = *diagram.GetSignal(index);
    // Stored in the signal, where DrawComments reads it to decide how to scale x.
    signal.SetXYDiagramMode(diagram.GetDiagramType() == DiagramType::XY);
    const PlotMapping mapping = MapSignal(diagram, signal);

    const int lineWidth = signal.GetLineWidth() + (diagram.Selection().IsEmphasized(index) ? kSelectedExtraWidth : 0);
    // Sizes may be negative, hence the absolute values. A marker size of 5 with a line width of 1
    // reaches 11, which with a curve line of 3 makes a reach of 13. Without markers it is 5.
    const int markerReach = 2 * std::abs(signal.GetLogicalMarkerSize()) + std::abs(signal.GetMarkerLineWidth());
    const int reach = 2 + std::max({lineWidth, signal.IsMarkerVisible() ? markerReach : 0});
    // Where a fill lies depends on the whole outline.
    const ValueRange range = RangeOfStrip(diagram, signal.GetEnableFill() ? Strip{} : strip, reach);

    // Cleared before anything is drawn, so a band, an uncompressed curve or a partial redraw
    // doesn't leave columns of an earlier picture behind.
    diagram.ShownSignals()[index].drawnColumns = nullptr;
    if (signal.GetSignalType() == SignalType::Band)
        return DrawBand(dc, signal, mapping, range);
    std::optional<CompressedCurve> compressed = CCurvePainter(dc, signal, mapping, lineWidth).Draw(range);

    // Only a whole picture on the screen is what the mouse points at.
    const bool wholeScreen = strip.left == Strip{}.left && strip.right == Strip{}.right && !dc.IsMetafile() &&
                             dc.GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY;
    if (compressed && wholeScreen) {
        const CQZAxis& yAxis = *diagram.YAxis(diagram.GetAxisIndexOfSignal(signal));
        // The columns are stored with the plot, scales and unit factor they were drawn with. They
        // are shared and constant, so a holder can keep them while a redraw replaces this pointer.
        diagram.ShownSignals()[index].drawnColumns = std::make_shared<const DrawnColumns>(
            DrawnColumns{mapping.plot, diagram.XAxis().GetScale(), yAxis.GetScale(), diagram.GetUnitFactor(signal),
                         std::move(*compressed)});
    }
}

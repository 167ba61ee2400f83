#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chart/diagram/drawing/geometry/Clipping.h"
#include "chart/diagram/drawing/geometry/CurveWalk.h"

/// A batch of points or markers is drawn as soon as it holds more than this.
constexpr int kBatchSize = 2990;

/// Several lines in one buffer.
struct Polylines {
    std::vector<CPoint> points;
    std::vector<int> counts;  ///< Of the points of each line; at least 2.

    std::vector<std::span<const CPoint>> Lines() const;
};

class ICurveOutput {
public:
    /// The pieces of a filled curve are outlines, which run one unit outside the plot where the curve is outside.
    virtual void DrawPolylines(const Polylines& pieces) = 0;
    virtual void DrawMarkers(std::span<const CPoint> centers) = 0;

protected:
    ~ICurveOutput() = default;
};

/// Turns the points of a curve into clipped lines and markers, and hands them on in batches.
class CCurveTracer final : public ICurveConsumer {
public:
    struct Options {
        bool fill = false;
        bool markers = false;
    };

    CCurveTracer(const PlotMapping& mapping, Options options, ICurveOutput& output)
        : m_mapping(mapping), m_options(options), m_output(output) {}

    void AddPoint(ValuePoint value, bool isSample) override;
    /// Hands on what is left.
    void Finish();

private:
    void AddOutsideSegment(const Segment& segment);
    void AppendOutsideOf(PlotPoint crossing, PlotPoint outside);
    void Append(PlotPoint point) { Append(RoundClampPoint(point, m_mapping.plot)); }
    void Append(CPoint pixel);
    void AddMarker(CPoint pixel);
    void ClosePiece();
    void FlushPieces();
    void FlushMarkers();

    const PlotMapping& m_mapping;
    Options m_options;
    ICurveOutput& m_output;

    std::optional<PlotPoint> m_previous;  ///< None at the start and behind a gap.
    bool m_previousInside = false;
    Polylines m_pieces;
    int m_openCount = 0;  ///< The points behind the last closed piece.
    std::vector<CPoint> m_markers;
};

/// The stretches of an outline that are part of its curve: all but those that only lead around the plot.
Polylines VisibleRuns(const Polylines& outlines, const CRect& plot);

/*
 * Reduces a composite signal to vertical strokes in pixel columns, and to rectangles where
 * neighbouring columns look alike. CompressCurve first decides whether the samples are dense
 * enough; the compressor then goes through the parts from left to right and picks for each a way
 * to find the extremes of a column: a fixed band, the sine itself, a few probes or a scan. The
 * last value is carried from column to column and from part to part so that strokes meet, which is
 * why the order matters.
 */
#include "chart/diagram/drawing/geometry/Compression.h"

#include <numeric>

#include "chart/diagram/drawing/geometry/CurveWalk.h"
#include "chart/objects/signal/QZSignal.h"

namespace {

constexpr double kMinSamplesPerColumn = 2;
/// With fewer samples than this, those of a column may stay well short of the crest of their sine.
constexpr double kMinSamplesForAnalytic = 4;

/// The term of a formula part that is a plain sine; null for any other part.
const FORMEL* PlainSineOf(const CQZSignalPart& part) {
    const std::span<const FORMEL> terms = part.GetFormula();
    return part.GetType() == PartType::Formula && terms.size() == 1 && terms[0].tauInv == 0 ? &terms[0] : nullptr;
}

// Serves one call, since Compress moves the result out. The number of columns has to be above 0,
// because the column width is a division by it.
class CCompressor {
public:
    CCompressor(CQZSignal& signal, const PlotMapping& mapping, int columns)
        : m_signal(signal),
          m_mapping(mapping),
          m_columns(columns),
          m_origin(mapping.x.GetRange().min),
          m_columnWidth((mapping.x.GetRange().max - m_origin) / columns) {}

    CompressedCurve Compress(ValueRange range) &&;

private:
    void AddPart(const CQZSignalPart& part, double partStart, ValueRange span);
    std::optional<ValueRange> BandOf(const CQZSignalPart& part) const;
    void AddBand(ValueRange span, ValueRange values);
    void AddSine(const FORMEL& sine, double factor, double partStart, ValueRange span);
    void AddSparse(const CQZSignalPart& part, double partStart, ValueRange span);
    void AddScanned(ValueRange span);

    template <class RangeOfColumn>
    void AddColumns(ValueRange span, RangeOfColumn rangeOfColumn);
    double ColumnStart(int column) const { return m_origin + column * m_columnWidth; }
    std::optional<Stroke> StrokeAt(double x, ValueRange values) const;

    CQZSignal& m_signal;
    const PlotMapping& m_mapping;
    int m_columns;
    // Has to stay ahead of m_columnWidth, whose initializer reads it.
    double m_origin;
    // In units of X, not in pixels.
    double m_columnWidth;
    double m_lastValue = kInvalidValue;  ///< Where the next stroke has to join.
    CompressedCurve m_curve;
};

CompressedCurve CCompressor::Compress(ValueRange range) && {
    if (range.min < m_signal.GetXBegin())
        AddBand({range.min, std::min(m_signal.GetXBegin(), range.max)}, {0, 0});

    const std::span<const double> boundaries = m_signal.GetPartBoundaries();
    for (int index = std::max(m_signal.FindPartIndex(range.min), 0);
         index < m_signal.GetNumParts() && boundaries[index] < range.max; ++index) {
        const ValueRange span = {std::max(boundaries[index], range.min), std::min(boundaries[index + 1], range.max)};
        if (span.min < span.max)
            AddPart(*m_signal.GetPart(index), boundaries[index], span);
    }
    return std::move(m_curve);
}

void CCompressor::AddPart(const CQZSignalPart& part, double partStart, ValueRange span) {
    const FORMEL* sine = PlainSineOf(part);
    // The order counts: a band needs no columns at all, so it is tried first. With samples 0.1
    // apart, a sine in columns of 0.5 is computed directly, while columns of 0.3 go on to the
    // tests below.
    if (const auto band = BandOf(part))
        AddBand(span, *band);
    else if (sine && m_columnWidth >= kMinSamplesForAnalytic * part.GetDeltaX())
        AddSine(*sine, part.GetOutputFactor(), partStart, span);
    else if (part.GetDeltaX() > m_columnWidth || IsGridTooFine(part, span))
        AddSparse(part, partStart, span);
    else
        AddScanned(span);
}

/// The values of a part that looks the same in every column.
std::optional<ValueRange> CCompressor::BandOf(const CQZSignalPart& part) const {
    if (part.GetType() == PartType::Formula && part.GetFormula().empty())
        return ValueRange{0, 0};
    const FORMEL* sine = PlainSineOf(part);
    if (!sine)
        return std::nullopt;

    const double amplitude = sine->amplitude * part.GetOutputFactor();
    if (sine->frequency == 0)
        return ValueRange{amplitude * std::sin(sine->phi), amplitude * std::sin(sine->phi)};
    // A column wider than a period holds the full swing. At a frequency of 100 the period is about
    // 0.063, so columns of 0.07 qualify.
    if (m_columnWidth > 2 * kFormulaPi / std::abs(sine->frequency))
        return ValueRange{-std::abs(amplitude), std::abs(amplitude)};
    return std::nullopt;
}

void CCompressor::AddBand(ValueRange span, ValueRange values) {
    ValueRange joined = values;
    joined.Include(m_lastValue);
    // A stroke closes the jump from the value before. After a last value of 5, a band from 0 to 2
    // gets one from 0 to 5; a last value inside the band needs none.
    if (const auto join = StrokeAt(span.min, joined); join && joined != values)
        m_curve.strokes.push_back(*join);

    const auto left = StrokeAt(span.min, values);
    const auto right = StrokeAt(span.max, values);
    if (left && right)
        m_curve.bands.push_back({left->x, left->top, right->x, right->bottom});
    // Set even when the band is outside the plot. The midpoint lies in the band, so the next
    // stroke meets it.
    m_lastValue = std::midpoint(values.min, values.max);
}

void CCompressor::AddSine(const FORMEL& sine, double factor, double partStart, ValueRange span) {
    AddColumns(span, [&](double from, double to) {
        m_lastValue = sine.Product(to - partStart) * factor;
        return sine.SineRange(from - partStart, to - partStart).Scaled(factor);
    });
}

/// For a part whose samples lie columns apart, as in a record of several rates: follows the line between them.
/// It also serves to probe a formula whose grid is too fine.
void CCompressor::AddSparse(const CQZSignalPart& part, double partStart, ValueRange span) {
    AddColumns(span, [&](double from, double to) {
        ValueRange values;
        values.Include(*part.PeekValueAt(from - partStart));
        // The last sample at or before the end of the column. With samples 0.5 apart, a column
        // from 0.9 to 1.2 gets the one at 1.0, so a peak between its ends is not cut off.
        const double sampleX = std::floor((to - partStart) / part.GetDeltaX()) * part.GetDeltaX();
        if (sampleX > from - partStart)
            values.Include(*part.PeekValueAt(sampleX));
        m_lastValue = *part.PeekValueAt(to - partStart);
        values.Include(m_lastValue);
        return values;
    });
}

void CCompressor::AddScanned(ValueRange span) {
    ValuePoint reached = {span.min, *m_signal.GetValueAt(span.min)};
    AddColumns(span, [&](double, double to) {
        ValueRange values;
        values.Include(reached.y);
        if (reached.x < to) {
            const PointRun run = m_signal.ScanTo(to);
            values.Include(run.range);
            reached = run.last.value_or(reached);
            // Moving on to the end of the span stops further scans, and the invalid value gives
            // the next stroke nothing to join.
            if (run.ended)
                reached = {span.max, kInvalidValue};
        }
        m_lastValue = reached.y;
        return values;
    });
}

/// `rangeOfColumn(from, to)` gives the values of the share of the span in each column, and sets m_lastValue.
template <class RangeOfColumn>
void CCompressor::AddColumns(ValueRange span, RangeOfColumn rangeOfColumn) {
    double from = span.min;
    for (int column = std::clamp(Saturate((from - m_origin) / m_columnWidth), 0, m_columns - 1); from < span.max;
         ++column) {
        // The last column takes all that is left, so the loop ends however the sums round. With an
        // origin of 0 and columns of 0.5, a span from 1.2 to 2.3 falls into 1.2 to 1.5, 1.5 to 2
        // and 2 to 2.3.
        const double to = column + 1 < m_columns ? std::min(ColumnStart(column + 1), span.max) : span.max;
        if (!(to > from))
            continue;
        const double previous = m_lastValue;
        // Emptiness is tested before the previous value joins in, or a column without values would
        // still get a stroke.
        if (ValueRange values = rangeOfColumn(from, to); !values.IsEmpty()) {
            values.Include(previous);
            if (const auto stroke = StrokeAt(ColumnStart(column), values))
                m_curve.strokes.push_back(*stroke);
        }
        from = to;
    }
}

/// None when the values lie outside the plot.
std::optional<Stroke> CCompressor::StrokeAt(double x, ValueRange values) const {
    const CRect& plot = m_mapping.plot;
    const double top = std::rint(m_mapping.y.ToPixel(values.max));
    const double bottom = std::rint(m_mapping.y.ToPixel(values.min));
    // The negated test also drops NaN. With a plot from 0 to 100, values at pixels -30 to 40 give
    // a stroke from 40 down to 0.
    if (!(top >= plot.bottom && bottom <= plot.top))
        return std::nullopt;
    return Stroke{std::clamp(RoundToInt(m_mapping.x.ToPixel(x)), plot.left, plot.right),
                  std::min(Saturate(top), plot.top), std::max(Saturate(bottom), plot.bottom)};
}

}  // namespace

std::optional<CompressedCurve> CompressCurve(CQZSignal& signal, ValueRange range, const PlotMapping& mapping,
                                             int columns) {
    // An empty curve means that there is nothing to draw, whereas none tells the caller that
    // compression does not apply.
    if (columns == 0)
        return CompressedCurve{};
    const ValueRange drawn = mapping.x.GetRange();
    const int firstPart = std::max(std::min(signal.FindPartIndex(drawn.min), signal.GetNumParts() - 1), 0);
    // Judged by the whole axis and the first part on it, so that a partial range gets the same
    // answer. With 1000 columns, at least 2000 samples are needed.
    const double samples = (drawn.max - drawn.min) / signal.GetPartDeltaX(firstPart);
    if (columns < 0 || !(samples >= kMinSamplesPerColumn * columns))
        return std::nullopt;
    return CCompressor(signal, mapping, columns).Compress(range);
}

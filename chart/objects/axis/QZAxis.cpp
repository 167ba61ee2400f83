/*
 * Holds an axis' range, names and tick marks, and reads and writes them in archives. Setters
 * change the state and ask the owner for a redraw; CalcTicks then repairs the drawn range and
 * computes marks and labels, which the tick getters read until the next computation. The full
 * range and the drawn range are separate, so that zooming can change one without the other. Ticks
 * are kept along with the request that produced them and are recomputed only when that request
 * differs.
 */
#include "chart/objects/axis/QZAxis.h"

#include <algorithm>
#include <cmath>

#include "chart/objects/Units.h"
#include "platform/base/Calendar.h"

namespace {

// Written in front of each record. A new field goes into a new block at the end of State::Exchange
// under the next number, or older archives can no longer be read.
constexpr int kVersion = 6;
constexpr int kMaxDivisions = 32767;
/// More marks than this merge on any output, and an archive can ask for them on thousands of axes.
constexpr int kMaxDrawnDivisions = 1000;
constexpr double kMaxZoom = 1e6;

// An index outside the level gives 0, and LabelOf gives an empty label, so callers may ask for
// more ticks than there are. A 0 therefore does not prove that a mark exists.
double ValueOf(const TickLevel& level, int index) {
    return IsValidIndex(level.values, index) ? level.values[index] : 0;
}

std::string_view LabelOf(const TickLevel& level, int index) {
    return IsValidIndex(level.labels, index) ? level.labels[index] : std::string_view();
}

}  // namespace

void CQZAxis::RequestRedraw(Redraw level) const {
    if (m_owner)
        m_owner->SetRedrawLevel(level);
}

void CQZAxis::SetBegin(double begin) {
    // The drawn range follows, so setting an end also undoes the zoom at that end.
    m_state.begin = m_state.drawn.min = begin;
    UpdateMinZoomSpan();
    RequestRedraw(Redraw::Layout);
}

void CQZAxis::SetEnd(double end) {
    m_state.end = m_state.drawn.max = end;
    UpdateMinZoomSpan();
    RequestRedraw(Redraw::Layout);
}

void CQZAxis::SetDivisions(int divisions) {
    SetDivisionsQuiet(divisions);
    RequestRedraw(Redraw::Layout);
}

// Counts of 0 or less are ignored and large ones are cut to 32767. CalcTicks uses this version, so
// that computing ticks does not request another layout.
void CQZAxis::SetDivisionsQuiet(int divisions) {
    if (divisions > 0)
        m_state.divisions = std::min(divisions, kMaxDivisions);
}

void CQZAxis::SetAutoScaling(bool on) {
    // Units chosen by scaling must not stay behind once it is off, so both quantities return to
    // their unscaled state.
    if (!on) {
        m_state.names.x.ResetScaling();
        m_state.names.y.ResetScaling();
    }
    Change(m_state.autoScaling, on, Redraw::Layout);
}

void CQZAxis::SetName(const std::string& name) {
    m_state.names.x.label = m_state.names.y.label = name;
    RequestRedraw(Redraw::Layout);
}

void CQZAxis::SetUnit(const std::string& unit) {
    // The factor belonged to the old display unit.
    for (Quantity* quantity : {&m_state.names.x, &m_state.names.y}) {
        quantity->baseUnit = unit;
        quantity->ResetScaling();
    }
    RequestRedraw(Redraw::Layout);
}

void CQZAxis::CalcScaleUnit() {
    const double atBegin = std::abs(m_state.begin * m_state.userFactor);
    const double atEnd = std::abs(m_state.end * m_state.userFactor);
    // A logarithmic axis picks its unit by its beginning, a linear one by the larger magnitude:
    // from -5 to 2 that is 5. If no unit is found, the old one stays.
    const auto scaled = ScaleUnitFor(GetUnit(), IsLogarithmic() ? atBegin : std::max(atBegin, atEnd));
    if (!scaled)
        return;
    for (Quantity* quantity : {&m_state.names.x, &m_state.names.y}) {
        quantity->displayUnit = scaled->unit;
        quantity->displayFactor = scaled->factor;
    }
}

void CQZAxis::SetRange(double begin, double end) {
    m_state.begin = begin;
    m_state.end = end;
    SetDrawnRange(begin, end);
}

void CQZAxis::UpdateMinZoomSpan() {
    // A range from 0 to 100 can be zoomed down to a span of 0.0001.
    m_state.minZoomSpan = (m_state.end - m_state.begin) / kMaxZoom;
}

// Afterwards max lies above min for ordinary finite values, which a linear AxisScale needs because
// it divides by max - min. Equal ends are spread by one percent: 50 and 50 become 50 and 50.5. At
// 0 that adds nothing, so 0.01 is added instead.
void CQZAxis::NormalizeRange() {
    auto& [min, max] = m_state.drawn;
    if (!(max >= min))
        std::swap(min, max);
    if (max == min)
        max = min + std::abs(min * 0.01);
    if (max == min)
        max += 0.01;
    if (IsDateTime()) {
        min = std::max(min, static_cast<double>(FromLocalTime({1971}).value_or(0)));
        if (max < min)
            max = min + 60;
    }
}

void CQZAxis::CalcTicks(bool textPoints, int pixelSpan, int labelDistance) {
    // Must come before the request is filled, since GetScale reads the drawn range.
    NormalizeRange();
    TickRequest request = {.scale = GetScale(),
                           .type = m_state.type,
                           .userFactor = m_state.userFactor,
                           .displayFactor = GetQuantity().displayFactor,
                           .wholeNumbers = textPoints && IsXAxis(),
                           .pixelSpan = pixelSpan,
                           .labelDistance = labelDistance};
    // One division per whole number: from 0.5 to 7.2 gives 7 - 0 + 0.1, so 7. The result is stored
    // in the axis and replaces the count set before.
    if (request.wholeNumbers)
        SetDivisionsQuiet(std::max(Saturate(std::floor(request.End()) - std::floor(request.Start()) + 0.1), 1));
    // The cap applies to the request alone: an axis set to 5000 divisions draws 1000 but still
    // reports and saves 5000.
    request.divisions = request.wholeNumbers ? m_state.divisions : std::min(m_state.divisions, kMaxDrawnDivisions);
    if (request == m_tickRequest)
        return;

    TickResult result = ComputeTicks(request);
    m_ticks = std::move(result.ticks);
    // A computation without a run of its own keeps the previous one, which is also saved.
    m_state.lastRun = result.lastRun.value_or(m_state.lastRun);
    m_state.labelFormat = result.format;
    m_tickRequest = request;
}

double CQZAxis::GetTickValue(int index) const {
    return ValueOf(m_ticks.marks, index);
}

std::string_view CQZAxis::GetTickLabel(int index) const {
    return LabelOf(m_ticks.marks, index);
}

bool CQZAxis::IsTickOnOtherLevel(int index) const {
    return IsValidIndex(m_ticks.labelled, index) && m_ticks.labelled[index];
}

double CQZAxis::GetTickValue2(int index) const {
    return ValueOf(m_ticks.dates, index);
}

std::string_view CQZAxis::GetTickLabel2(int index) const {
    return LabelOf(m_ticks.dates, index);
}

std::string CQZAxis::FormatLabel(double value) const {
    return m_state.labelFormat ? m_state.labelFormat->Format(value) : "";
}

TimeLevel CQZAxis::CalcTimeStep() const {
    return ChooseTimeLevel(m_state.drawn.min * m_state.userFactor, m_state.drawn.max * m_state.userFactor);
}

// Serves loading and saving, so the order of the fields is the archive format. That includes
// limits, where max comes before min.
void CQZAxis::State::Exchange(CArchive& archive, int version) {
    archive.Exchange(begin, end, drawn.min, drawn.max, minZoomSpan);
    if (archive.IsLoading())
        archive >> names;
    else
        archive << names;

    std::string format = labelFormat ? labelFormat->ToString() : "";
    archive.Exchange(type, enabled, divisions, format, lastRun.first, lastRun.count, nameExtent.cx, nameExtent.cy,
                     autoScaling, enableZooming);
    labelFormat = LabelFormat::Parse(format);
    // A loaded count has not passed through SetDivisions: 0 becomes 1 and 40000 becomes 32767.
    divisions = std::clamp(divisions, 1, kMaxDivisions);

    if (version >= 1)
        archive.Exchange(showGridLines, showTickLabels, lastRun.step, labelExtent.cx, labelExtent.cy, position);
    if (version >= 2)
        archive.Exchange(rezoomToMinMax, limits.max, limits.min);
    if (version >= 3)
        archive.Exchange(useSymbolFont, separator);
    if (version >= 4)
        archive.Exchange(showPolarGrid, polarGridAngle);
    if (version >= 5)
        archive.Exchange(scaleUnit, isXAxis);
    if (version >= 6)
        archive.Exchange(userFactor);
}

CArchive& operator<<(CArchive& archive, const CQZAxis& axis) {
    archive << kVersion;
    // Exchange needs a state it can modify, so a copy is written and the axis stays const.
    CQZAxis::State(axis.m_state).Exchange(archive, kVersion);
    return archive;
}

CArchive& operator>>(CArchive& archive, CQZAxis& axis) {
    // Where an older record has no value, these keep theirs; all else gets its default.
    const CQZAxis::State& old = axis.m_state;
    CQZAxis::State state;
    state.showGridLines = old.showGridLines;
    state.showTickLabels = old.showTickLabels;
    state.lastRun = old.lastRun;
    state.labelExtent = old.labelExtent;
    state.position = old.position;
    state.scaleUnit = old.scaleUnit;
    state.isXAxis = old.isXAxis;
    state.userFactor = old.userFactor;

    // A record of version 3 ends after separator: the polar grid gets its defaults, while
    // scaleUnit, isXAxis and userFactor keep the axis' values. An exception here leaves the axis
    // untouched, as only the local state has changed.
    state.Exchange(archive, archive.Read<int>());
    axis.m_state = std::move(state);
    // Without this, an equal request would make CalcTicks return early and keep ticks from before
    // the load.
    axis.m_tickRequest.reset();
    return archive;
}

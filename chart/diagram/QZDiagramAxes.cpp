/*
 * Keeps a diagram's Y axes in step with its signals and converts between values and points of the
 * plot. A signal belongs to the axis whose base unit its display unit converts to, and a lone axis
 * takes every signal. With automatic axes, UpdateAutoYAxes drops the unused ones, adds the missing
 * ones and then shares out sides and grid lines. ValueToPoint and PixelToValue change the current
 * Y axis as they go, so a call that names no axis depends on the call before it.
 */
#include <algorithm>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/QZDiagram.h"
#include "chart/diagram/layout/DiagramScaling.h"
#include "chart/objects/Units.h"

namespace {

/// Y axes stand left and right in turn.
int AlternatingSide(int ordinal) {
    // The first axis (0) stands left, the second (1) right, the third (2) left again.
    return ordinal % 2 == 0 ? kAxisBottomOrLeft : kAxisTopOrRight;
}

/// None when the axis is for another base unit.
std::optional<double> FactorOnto(const CQZAxis& axis, const CQZSignal& signal) {
    return GetUnitConversionFactor(signal.GetNames().y.displayUnit, axis.GetNames().y.baseUnit);
}

std::optional<int> FindAxisWithUnit(std::span<const Owned<CQZAxis>> axes, const CQZSignal& signal) {
    for (int index = 0; index < CountOf(axes); ++index) {
        if (FactorOnto(*axes[index], signal))
            return index;
    }
    return std::nullopt;
}

double ValueOfPixel(const CQZAxis& axis, int pixel, int first, int last) {
    // For a Y axis, first is the bottom and last the top of the plot, because logical Y grows
    // upwards. The test keeps a plot without extent away from the axis's own conversion.
    return first < last ? axis.PixelToValue(pixel, first, last) : axis.GetDrawnRange().min;
}

int TruncatedLinearPixel(const CQZAxis& axis, double value, int first, int last) {
    const ValueRange drawn = axis.GetDrawnRange();
    // With a drawn range of -100 to 100 on pixels 0 to 400, the value 50 gives 150 * 400 / 200 + 0
    // = 300. Values outside the range give pixels outside the plot.
    return Saturate((value - drawn.min) * SubtractCoordinates(last, first) / (drawn.max - drawn.min) + first);
}

}  // namespace

void CQZDiagram::SetNumYAxis(int count) {
    const ModuleLock lock;
    // A negative count empties the array and turns on the automatic axes, which do not appear
    // before the next UpdateAutoYAxes.
    ResizeYAxisArray(std::max(count, 0));
    Change(m_autoYAxes, count < 0);
}

void CQZDiagram::ResizeYAxisArray(int count) {
    while (GetNumYAxis() < count) {
        const int side = AlternatingSide(GetNumYAxis());
        CQZAxis& axis = *m_yAxes.emplace_back(MakeOwned<CQZAxis>(m_owner));
        axis.SetType(side);
        axis.SetRange(kInitialYRange.min, kInitialYRange.max);
        axis.SetScaleUnitQuiet(true);
    }
    // Only ever shortens here: the loop has already made the axes that were lacking, so no null
    // pointer gets into the array.
    m_yAxes.resize(count);
    ClampCurrentYAxis();
}

void CQZDiagram::ClampCurrentYAxis() {
    // With axis 2 current and one axis left, the index becomes 0. It is 0 without axes too, so the
    // first axis added is current.
    m_currentYAxis = std::min(m_currentYAxis, std::max(GetNumYAxis() - 1, 0));
}

void CQZDiagram::SetCurrentYAxis(int index) {
    // kCurrentYAxis is no valid index, so passing it keeps the axis chosen before.
    if (YAxis(index))
        m_currentYAxis = index;
}

void CQZDiagram::UpdateAutoYAxes() {
    if (!m_autoYAxes)
        return;
    RemoveUnusedYAxes();
    AddMissingYAxes();

    // Only enabled axes count for the sides, so a hidden one leaves no gap: enabled, hidden,
    // enabled become left, right, right, and the two visible axes still face each other. The first
    // visible one carries the grid lines.
    int enabledBefore = 0;
    for (const Owned<CQZAxis>& axis : m_yAxes) {
        axis->SetType(AlternatingSide(enabledBefore));
        axis->SetShowGridLinesQuiet(enabledBefore == 0);
        axis->CalcScaleUnit();
        enabledBefore += axis->IsEnabled() ? 1 : 0;
    }
}

void CQZDiagram::RemoveUnusedYAxes() {
    // A disabled signal is enough to keep its axis, with its settings. The loop below merely hides
    // an axis that has no enabled signal.
    std::erase_if(m_yAxes, [this](const Owned<CQZAxis>& axis) {
        return std::ranges::none_of(
            ShownSignals(), [&](const ShownSignal& entry) { return FactorOnto(*axis, *entry.signal).has_value(); });
    });
    ClampCurrentYAxis();

    for (const Owned<CQZAxis>& axis : m_yAxes) {
        axis->SetEnabledQuiet(std::ranges::any_of(ShownSignals(), [&](const ShownSignal& entry) {
            return entry.signal->IsEnabled() && FactorOnto(*axis, *entry.signal);
        }));
    }
}

void CQZDiagram::AddMissingYAxes() {
    const int firstNew = GetNumYAxis();
    for (const ShownSignal& entry : ShownSignals()) {
        // The search includes the axes added in this loop, so signals that share a unit share one
        // new axis.
        if (FindAxisWithUnit(m_yAxes, *entry.signal))
            continue;
        Quantity& quantity = m_yAxes.emplace_back(MakeOwned<CQZAxis>(m_owner))->GetNames().y;
        quantity.SetUnit(entry.signal->GetNames().y.displayUnit);
        quantity.label = GetQuantitySymbol(quantity.baseUnit);
    }
    // Not before all exist: a lone axis takes the signals of every unit.
    if (firstNew < GetNumYAxis())
        AutoScaleYAxesFrom(*this, firstNew);
}

int CQZDiagram::GetAxisIndexOfSignal(const CQZSignal& signal) const {
    // The lone axis is taken without a look at units, which is why GetUnitFactor has to cope with
    // an axis that has no factor for the signal, and uses 1.
    return GetNumYAxis() == 1 ? 0 : FindAxisWithUnit(m_yAxes, signal).value_or(0);
}

double CQZDiagram::GetUnitFactor(const CQZSignal& signal) const {
    const CQZAxis* axis = YAxis(GetAxisIndexOfSignal(signal));
    return axis ? FactorOnto(*axis, signal).value_or(1) : 1;
}

void CQZDiagram::SetXAxisType(int type) {
    constexpr int kFlag = static_cast<int>(DiagramStyle::XAxisFlag);
    if (type & kFlag)
        SetStyle(DiagramStyle::XAxisFlag, true);
    // The axis gets the type without the style flag. A binary diagram takes the bottom position
    // whatever is asked, and other types leave their axis as it is.
    if (m_type == DiagramType::Time || m_type == DiagramType::XY || m_type == DiagramType::TextPoints)
        m_xAxis->SetType(type & ~kFlag);
    else if (m_type == DiagramType::Binary)
        m_xAxis->SetType(kAxisBottomOrLeft);
    m_owner->SetRedrawLevel(Redraw::Layout);
}

void CQZDiagram::SetAutoScale(bool on) {
    for (const Owned<CQZAxis>& axis : m_yAxes)
        axis->SetScaleUnitQuiet(on);
    Change(m_autoScale, on);
}

void CQZDiagram::NormalizeAxisRanges() {
    m_xAxis->NormalizeRange();
    for (const Owned<CQZAxis>& axis : m_yAxes)
        axis->NormalizeRange();
}

void CQZDiagram::CalcXScaleUnit() {
    if (m_xAxis->GetScaleUnit())
        m_xAxis->CalcScaleUnit();
}

CPoint CQZDiagram::ValueToPoint(ValuePoint value, int yAxis) {
    SetCurrentYAxis(yAxis);
    const CRect& plot = m_layout.plot;
    const CQZAxis* axis = YAxis(m_currentYAxis);
    return {PixelInside(XAxis(), value.x, plot.left, plot.right),
            axis ? PixelInside(*axis, value.y, plot.bottom, plot.top) : plot.Center().y};
}

CPoint CQZDiagram::CursorValueToPoint(ValuePoint value, const CQZSignal& signal) {
    // Scales before it converts: with a unit factor of 0.001, a cursor value of 500 is placed at
    // 0.5 on the axis.
    return ValueToPoint({value.x, value.y * GetUnitFactor(signal)}, GetAxisIndexOfSignal(signal));
}

ValuePoint CQZDiagram::PixelToValue(CPoint point, int yAxis) {
    // Must come before m_currentYAxis is read below, or the point would be converted on the axis
    // of an earlier call.
    SetCurrentYAxis(yAxis);
    const CRect& plot = m_layout.plot;
    const CQZAxis* axis = YAxis(m_currentYAxis);
    return {ValueOfPixel(XAxis(), point.x, plot.left, plot.right),
            axis ? ValueOfPixel(*axis, point.y, plot.bottom, plot.top) : 0};
}

std::optional<CPoint> CQZDiagram::GetClientPoint(int yAxis, ValuePoint value) const {
    // Looks the axis up directly, so unlike ValueToPoint this leaves the current axis alone.
    const CQZAxis* axis = YAxis(yAxis);
    if (!axis)
        return std::nullopt;
    const CRect& plot = m_layout.plot;
    return m_owner->LogicalToDevice({TruncatedLinearPixel(XAxis(), value.x, plot.left, plot.right),
                                     TruncatedLinearPixel(*axis, value.y, plot.bottom, plot.top)});
}

ValuePoint CQZDiagram::GetValueAtPoint(CPoint screenPoint, int yAxis) {
    // A negative index passes this test and then stands for the current axis in PixelToValue.
    if (yAxis >= GetNumYAxis())
        return {};
    const std::optional<CPoint> point = m_owner->ScreenToLogical(screenPoint);
    return point ? PixelToValue(*point, yAxis) : ValuePoint{};
}

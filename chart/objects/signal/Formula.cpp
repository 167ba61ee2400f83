/*
 * Evaluates a formula term, bounds a sine over a stretch of X and moves terms through archives.
 * The kind is derived from which factors are zero, so it follows the fields and is not archived.
 */
#include "chart/objects/signal/Formula.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// Whether the interval holds the angle or one that differs from it by whole turns.
bool PassesAngle(double from, double to, double angle) {
    constexpr double kTurn = 2 * std::numbers::pi;
    // Counts in whole turns: from 2 to 7 with the angle pi/2 gives ceil(0.07) = 1 and floor(0.86)
    // = 0, so the angle is not passed.
    return to - from >= kTurn || std::ceil((from - angle) / kTurn) <= std::floor((to - angle) / kTurn);
}

}  // namespace

FORMEL::Kind FORMEL::GetKind() const {
    // Tested first, so a constant term, with frequency and tauInv both 0, counts as a sine.
    if (tauInv == 0)
        return Kind::Sine;
    return frequency == 0 ? Kind::Exponential : Kind::DampedSine;
}

double FORMEL::Product(double x) const {
    const double sine = amplitude * std::sin(frequency * x + phi);
    return tauInv == 0 ? sine : sine * std::exp(-x * tauInv);
}

double FORMEL::ValueByKind(double x) const {
    // An exponential with amplitude 5 and phi 0 gives 5 at x = 0 here, but 0 from Product.
    return GetKind() == Kind::Exponential ? amplitude * std::exp(-x * tauInv) : Product(x);
}

ValueRange FORMEL::SineRange(double x1, double x2) const {
    // A negative frequency makes the phase fall as X grows, while PassesAngle needs from <= to.
    const auto [from, to] = std::minmax({frequency * x1 + phi, frequency * x2 + phi});
    ValueRange range;
    range.Include(amplitude * std::sin(from));
    range.Include(amplitude * std::sin(to));
    if (PassesAngle(from, to, std::numbers::pi / 2))
        range.Include(amplitude);
    if (PassesAngle(from, to, -std::numbers::pi / 2))
        range.Include(-amplitude);
    return range;
}

CArchive& operator<<(CArchive& archive, const FORMEL& term) {
    return archive << term.amplitude << term.frequency << term.phi << term.tauInv;
}

CArchive& operator>>(CArchive& archive, FORMEL& term) {
    return archive >> term.amplitude >> term.frequency >> term.phi >> term.tauInv;
}

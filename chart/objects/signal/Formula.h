#pragma once

#include "chart/objects/Values.h"
#include "platform/base/Archive.h"

/// Pi to the precision that formula terms have always been stored with.
constexpr double kFormulaPi = 3.14159265359;

/// One term of a formula part: amplitude * sin(frequency * x + phi) * exp(-x * tauInv).
struct FORMEL {
    enum class Kind { DampedSine, Sine, Exponential };

    double amplitude = 0;
    double frequency = 0;  ///< Radians per unit of X.
    double phi = 0;
    double tauInv = 0;

    static FORMEL Sine(double amplitude, double frequency, double phi) { return {amplitude, frequency, phi, 0}; }
    static FORMEL Exponential(double amplitude, double tauInv) { return {amplitude, 0, kFormulaPi / 2, tauInv}; }

    bool operator==(const FORMEL&) const = default;

    Kind GetKind() const;
    /// The full product, as lookups evaluate it.
    double Product(double x) const;
    /// Only the factors of its kind, as iterators evaluate it: an exponential ignores the phase.
    double ValueByKind(double x) const;
    /// The values that a term of kind Sine takes from x1 to x2, whatever the signs of amplitude and frequency.
    ValueRange SineRange(double x1, double x2) const;
};

CArchive& operator<<(CArchive& archive, const FORMEL& term);
CArchive& operator>>(CArchive& archive, FORMEL& term);

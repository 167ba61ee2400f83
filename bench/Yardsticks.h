#pragma once

// The least that a job can cost: bare loops that check nothing and keep no more than they must. Each gives the
// milliseconds of one pass.

#include <span>
#include <vector>

#include "bench/Workload.h"
#include "platform/win/DC.h"

/// `from_chars` on every field of an ASCII data file. Nothing is stored.
double TimeBareParsing(const CWorkload& ascii);

/// Widens the analog words of a BINARY data file into fresh arrays of double.
double TimeBareWidening(const CWorkload& binary);

struct BareCurve {
    std::vector<double> samples;
    int left = 0;
    int right = 0;
    double zeroY = 0;  ///< The pixel row of the value 0.
    double pixelsPerUnit = 0;
};

/// For each pixel column of each curve, finds the extremes of its samples and draws a stroke between them.
double TimeBareStrokes(CDC& dc, std::span<const BareCurve> curves);

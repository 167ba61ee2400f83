#pragma once

#include <string>

// The texts of the value table's cells, with the decimal point of the C runtime's locale.

/// Truncated towards zero, with all its digits while they fit a cell, else in exponent form. A value that is no number,
/// or an infinite one, leaves the cell empty: a 0 or the largest integer there would be read as a measurement.
std::string WholeNumberCell(double value);

/// With two decimals while they fit a cell, else in exponent form.
std::string TimeCell(double time);

#pragma once

#include <span>

#include "platform/ole/Variant.h"

class CQZSignal;

/// An array of the signals that match a table of 32-bit integers whose rows are the code and the value of a FilterStep.
/// Empty for any other filter.
Variant GetFilteredSignals(std::span<CQZSignal* const> signals, const VARIANT& filter);

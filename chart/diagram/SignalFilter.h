#pragma once

#include <span>

#include "chart/objects/signal/QZSignal.h"

/// One step of a postfix expression over the user info of a signal.
struct FilterStep {
    short code = 0;  ///< The index of the user info to compare with the value; negative for an operator.
    int value = 0;   ///< Of an operator: 0 and, 1 or, 2 not. Any other does nothing.
};

/// False for an empty expression and for one that runs out of operands.
bool MatchesFilter(const CQZSignal& signal, std::span<const FilterStep> filter);

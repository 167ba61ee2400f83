#pragma once

#include "framework/Export.h"

class CDataExchange;

// Checks of the value that a dialog exchanged last. A bad value shows a message and abandons the exchange, so they
// return nothing but true. While values go to the controls they check nothing.

/// Tolerates a thousandth of the range beyond each limit. The message shows the limits with `digits` digits.
FRAMEWORK_API bool MinMaxDouble(CDataExchange& exchange, double value, double min, double max, int digits);
FRAMEWORK_API bool MinDouble(CDataExchange& exchange, double value, double min);
FRAMEWORK_API bool MinMaxInt(CDataExchange& exchange, int value, int min, int max);

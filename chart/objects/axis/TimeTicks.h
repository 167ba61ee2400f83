#pragma once

#include <string_view>
#include <vector>

#include "chart/objects/axis/Ticks.h"

/// The calendar unit of the ticks of a date/time axis.
enum class TimeLevel { Months, Days, HalfDays, Hours, Minutes, Seconds };

/// The unit that suits the times from start to end.
TimeLevel ChooseTimeLevel(double start, double end);

/// A text about as wide as the labels of the level.
std::string_view SampleLabelOf(TimeLevel level);

/// Level 0 holds the boundaries of the next larger unit, the others ever smaller multiples of the unit. There are no
/// levels for times outside the calendar.
std::vector<TickLevel> BuildTimeLevels(double start, double end, bool standardTime);

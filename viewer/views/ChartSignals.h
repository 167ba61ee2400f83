#pragma once

#include "viewer/frame/chart/ZYNChart.h"
#include "viewer/views/TimeAxis.h"

/// Gives a new chart signal the identifier, the look and the samples of a record's signal, as they are stored.
/// `position` is its index in the chart.
void LoadSignal(const CChartSignal& target, int position, const CSignalData& source, const TimeAxis& axis);

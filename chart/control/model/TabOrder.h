#pragma once

#include "chart/control/model/ChartSettings.h"
#include "chart/diagram/interaction/InputCodes.h"

// Tab leads through the two cursors and the caret, and then out of the control.

enum class TabDirection { Forward, Backward };

/// Skips a cursor that is switched off.
KeyboardMode ModeAfterTab(KeyboardMode mode, TabDirection direction, const ChartSettings& settings);
/// When Tab brings the focus to the control.
KeyboardMode ModeOnEntry(TabDirection direction, const ChartSettings& settings);
/// False when Tab is to move the focus out of the control.
bool KeepsTab(KeyboardMode mode, TabDirection direction, const ChartSettings& settings);

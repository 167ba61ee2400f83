#pragma once

#include "chart/control/model/CursorBar.h"
#include "platform/win/DC.h"

/// Covers the bar's whole strip. The device context is in pixels.
void PaintCursorBar(CDC& dc, const CCursorBar& bar, Color background);

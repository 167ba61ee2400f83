#pragma once

#include "chart/control/model/ChartContent.h"
#include "platform/win/Win32.h"

/// The mouse pointer that tells what a press at the logical point would do; null for the ordinary one.
HCURSOR PointerShapeAt(const DiagramList& diagrams, CPoint point, bool zoomMode);

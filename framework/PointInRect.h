#pragma once

#include "framework/Export.h"
#include "platform/base/Geometry.h"

/// Whether the point lies in the rectangle, whichever way round its edges are given.
FRAMEWORK_API bool PointInRect(CPoint point, CRect rect);

#pragma once

#include "framework/Export.h"
#include "platform/base/Geometry.h"

/// Where a sibling goes when a frame changes from `before` to `after`: an edge that the frame's facing edge touched or
/// passed follows that edge, as far as the minimum size allows.
FRAMEWORK_API CRect FollowFrame(CRect sibling, const CRect& before, const CRect& after, CSize minimum);

/// Where a window goes when it grows or shrinks with its area. It stays when the area had no extent.
FRAMEWORK_API CRect ScaleWithArea(const CRect& window, CSize before, CSize after);

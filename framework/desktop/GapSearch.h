#pragma once

#include <optional>
#include <span>
#include <vector>

#include "framework/Export.h"
#include "platform/base/Geometry.h"

/// How the gaps compete for a frame.
struct GapRules {
    bool ownRectCounts = false;     ///< A gap that the frame fills already takes part, and may keep it there.
    bool measureOverlap = false;    ///< A gap counts with the part that the frame covers.
    bool keepAspectRatio = true;    ///< A gap counts with the largest rectangle of the frame's shape in it.
    bool searchEverywhere = false;  ///< Otherwise a frame that touches gaps chooses among those.
};

/// The free rectangles of an area that reach from one window or edge to another, more than 50 pixels wide and at
/// least 50 high. They may overlap each other.
FRAMEWORK_API std::vector<CRect> FindGaps(const CRect& area, std::span<const CRect> windows);

/// The gap that the frame should move into; none when there is none or the frame is there already.
FRAMEWORK_API std::optional<CRect> FindLargestGap(const CRect& area, std::span<const CRect> siblings,
                                                  const CRect& frame, GapRules rules = {});

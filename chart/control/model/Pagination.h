#pragma once

#include <span>
#include <vector>

#include "platform/base/Geometry.h"

struct PageTable {
    std::vector<int> starts;  ///< The index of the first diagram of each page, and then the number of diagrams.
    int endY = 0;             ///< Below the last diagram.

    int PageCount() const { return CountOf(starts) - 1; }
};

/// Splits diagrams of these heights over pages, with y pointing up. The first page is filled from `startY` on and may
/// stay empty; every page begins with the caption.
PageTable Paginate(std::span<const int> heights, const CRect& page, int startY, int captionHeight);

/*
 * Walks down the heights and opens a new page whenever the next diagram would end below the page.
 */
#include "chart/control/model/Pagination.h"

PageTable Paginate(std::span<const int> heights, const CRect& page, int startY, int captionHeight) {
    PageTable table{{0}, SubtractCoordinates(startY, captionHeight)};
    for (int index = 0; index < CountOf(heights); ++index) {
        table.endY = SubtractCoordinates(table.endY, heights[index]);
        if (table.endY < page.bottom) {
            table.starts.push_back(index);
            // With a page from 0 to -100, a caption of 10 and heights 50, 50, 30, the second
            // diagram would end at -110. It starts page two and ends at -60, the third at -90, so
            // starts is {0, 1, 3}.
            table.endY = SubtractCoordinates(page.top, AddCoordinates(captionHeight, heights[index]));
        }
    }
    table.starts.push_back(CountOf(heights));
    return table;
}

#pragma once

#include <vector>

#include "platform/win/DC.h"
#include "viewer/frame/print/PrintDocument.h"

/// The parts of a header or a footer, in three columns between two edges of the page. Y grows upwards.
class CPageParts {
public:
    CPageParts(CDC& dc, std::vector<PagePart> parts, int left, int right);

    /// Of the highest column.
    int Height() const { return m_height; }
    /// Cuts each centred part, or drops it, so that it stays `gap` away from the parts beside it.
    void FitCenteredParts(int gap);
    void Draw(int top) const;

private:
    struct PrnEntry {
        PagePart part;
        CRect rect;  ///< Its top and bottom are distances from the top of the columns.
    };

    CRect Place(const PagePart& part, int depth) const;
    int RoomFor(const PrnEntry& centered, int gap) const;

    CDC& m_dc;
    int m_left;
    int m_right;
    std::vector<PrnEntry> m_entries;
    int m_height = 0;
};

/*
 * Stacks texts in three columns, one for each alignment, and remembers a rectangle for each text.
 * The constructor fixes the places and the total height; FitCenteredParts may then shorten centred
 * texts, and Draw comes last. Vertical positions are kept as depths that grow downwards, and
 * become page coordinates only in Draw.
 */
#include "viewer/frame/print/PageParts.h"

#include <array>

#include "viewer/frame/print/PrintFont.h"
#include "viewer/frame/print/TextLayout.h"

CPageParts::CPageParts(CDC& dc, std::vector<PagePart> parts, int left, int right)
    : m_dc(dc), m_left(left), m_right(right) {
    std::array<int, 3> depths{};
    for (PagePart& part : parts) {
        const ScopedPrintFont font(dc, part.face, part.size, part.style);
        int& depth = depths[static_cast<int>(part.align)];
        const CRect rect = Place(part, depth);
        // Half the text's height is added as spacing: a text 40 high moves the next one in its
        // column down by 60.
        depth = AddCoordinates(depth, 3 * rect.Height() / 2);
        if (!part.text.empty())
            m_entries.push_back({std::move(part), rect});
    }
    m_height = std::ranges::max(depths);
}

/// The part's font is selected.
CRect CPageParts::Place(const PagePart& part, int depth) const {
    const CSize extent = m_dc.GetTextExtent(part.text);
    int x = m_left;
    if (part.align == PagePart::Align::Right)
        x = SubtractCoordinates(m_right, extent.cx);
    else if (part.align == PagePart::Align::Center)
        x = (m_left + m_right) / 2 - extent.cx / 2;
    return CRect::FromSize({x, depth}, extent);
}

// The room shrinks by the same amount on both sides, so that the text stays centred. For a text
// from 400 to 600 and a left part that ends at 430, a gap of 20 gives an excess of 400 - 450 =
// -50, which leaves 450 to 550, a width of 100.
int CPageParts::RoomFor(const PrnEntry& centered, int gap) const {
    CRect room = centered.rect;
    for (const PrnEntry& other : m_entries) {
        const CRect taken = other.rect.Inflated(gap, 0);
        // Centred parts stand below each other and do not compete for width.
        if (other.part.align == PagePart::Align::Center || !taken.Intersects(room))
            continue;
        const int excess = other.part.align == PagePart::Align::Left ? SubtractCoordinates(room.left, taken.right)
                                                                     : SubtractCoordinates(taken.left, room.right);
        room = room.Inflated(excess, 0);
    }
    return room.Width();
}

void CPageParts::FitCenteredParts(int gap) {
    for (PrnEntry& entry : m_entries) {
        PagePart& part = entry.part;
        if (part.align != PagePart::Align::Center)
            continue;
        const int room = RoomFor(entry, gap);
        const ScopedPrintFont font(m_dc, part.face, part.size, part.style);
        const auto fits = [&](std::string_view text) { return m_dc.GetTextExtent(text).cx <= room; };
        // A text that cannot be shortened enough becomes empty, but its entry remains.
        part.text = ShortenToFit(part.text, fits).value_or("");
        // The new text has another width and needs a new x to be centred; its depth stays.
        entry.rect = Place(part, entry.rect.top);
    }
}

void CPageParts::Draw(int top) const {
    for (const auto& [part, rect] : m_entries) {
        const ScopedPrintFont font(m_dc, part.face, part.size, part.style);
        m_dc.TextOut({rect.left, top - rect.top}, part.text);
    }
}

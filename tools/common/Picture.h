#pragma once

#include <string>

#include "platform/win/DC.h"
#include "platform/win/Wnd.h"

/// A true-colour picture to draw into and look at; white at first.
class CPicture {
public:
    explicit CPicture(CSize size);
    /// What the screen shows of the window, frame included.
    explicit CPicture(CWindow window);

    CDC& DC() { return m_dc; }
    CRect Bounds() const { return CRect::FromSize({}, m_size); }

    /// In pixels from the top left corner; CLR_INVALID outside.
    Color Pixel(CPoint point) const;
    int CountPixels(Color color, const CRect& area) const;
    int CountPixels(Color color) const { return CountPixels(color, Bounds()); }
    /// The smallest rectangle around all pixels of the colour; empty when there is none.
    CRect BoundsOf(Color color) const;
    bool operator==(const CPicture& other) const;

    [[nodiscard]] bool SavePng(const std::string& path) const;

private:
    std::span<const std::uint32_t> Pixels() const;

    CSize m_size;
    void* m_bits = nullptr;
    Unique<HBITMAP> m_bitmap;
    COwnedDC m_dc;
};

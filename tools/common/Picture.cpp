/*
 * Keeps a picture in a 32-bit bitmap that GDI draws on and this code reads directly as memory.
 * Drawing goes through m_dc and reading through Pixels, which first lets GDI finish; the pixel at
 * (x, y) has the index y * width + x. Searches and comparisons convert raw pixels to Color, while
 * the PNG writer takes the channels straight from them.
 */
#include "tools/common/Picture.h"

#include <zlib.h>

#include <algorithm>
#include <new>

#include "platform/base/Files.h"

namespace {

// The negative height puts the top row first in memory, which the index arithmetic of the readers
// relies on.
HBITMAP CreateTopDownBitmap(CSize size, void*& bits) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// A bitmap pixel has blue in its low byte, a Color has red there, hence the swapped getters:
// 0x00FF8000 gives red 255, green 128, blue 0.
Color ColorOf(std::uint32_t pixel) {
    return MakeColor(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
}

// Only the low 32 bits count: 258 becomes the bytes 0, 0, 1, 2.
std::string BigEndian(std::size_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The checksum covers the type and the content, but not the length in front of them.
std::string PngChunk(const char* type, const std::string& content) {
    const std::string checked = type + content;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(checked.data()), CountOf(checked));
    return BigEndian(content.size()) + checked + BigEndian(crc);
}

// The buffer starts at the worst-case size; compress then sets size to what it used.
std::string Deflate(const std::string& bytes) {
    uLongf size = compressBound(CountOf(bytes));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             CountOf(bytes));
    return packed.substr(0, size);
}

}  // namespace

// m_bits must stay declared before m_bitmap: its own initialiser would otherwise reset the address
// that CreateDIBSection stored. m_dc comes last, so it is destroyed before the bitmap selected
// into it.
CPicture::CPicture(CSize size)
    : m_size(size), m_bitmap(CreateTopDownBitmap(size, m_bits)), m_dc(CreateCompatibleDC(nullptr)) {
    if (!m_bitmap)
        throw std::bad_alloc();
    m_dc.SelectObject(m_bitmap.get());
    m_dc.FillSolidRect(Bounds(), kWhite);
}

CPicture::CPicture(CWindow window) : CPicture(window.GetWindowRect().Size()) {
    const HWND root = GetAncestor(window.Handle(), GA_ROOT);
    RedrawWindow(root, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC source = GetDCEx(root, nullptr, DCX_WINDOW | DCX_CACHE);
    // The source DC starts at the corner of the root's frame. A window at (150, 120) in a root at
    // (100, 100) is copied from (50, 20).
    const CSize offset = window.GetWindowRect().TopLeft() - CWindow(root).GetWindowRect().TopLeft();
    m_dc.BitBlt(Bounds(), CDC(source), {offset.cx, offset.cy});
    ReleaseDC(root, source);
}

std::span<const std::uint32_t> CPicture::Pixels() const {
    // GDI may batch drawing calls, so without this the memory could lack the latest ones.
    GdiFlush();
    return {static_cast<const std::uint32_t*>(m_bits), static_cast<std::size_t>(m_size.cx) * m_size.cy};
}

Color CPicture::Pixel(CPoint point) const {
    return Bounds().Contains(point) ? ColorOf(Pixels()[point.y * m_size.cx + point.x]) : CLR_INVALID;
}

int CPicture::CountPixels(Color color, const CRect& area) const {
    const CRect inside = area.Normalized().Intersection(Bounds());
    int count = 0;
    for (int y = inside.top; y < inside.bottom; ++y) {
        const auto row = Pixels().subspan(y * m_size.cx + inside.left, inside.Width());
        count += static_cast<int>(std::ranges::count(row, color, ColorOf));
    }
    return count;
}

CRect CPicture::BoundsOf(Color color) const {
    const auto pixels = Pixels();
    // Starts inside out, so that the first hit sets every edge; with no hit it stays empty. In a
    // picture 10 wide, index 23 is the point (3, 2) and gives {3, 2, 4, 3}.
    CRect found{m_size.cx, m_size.cy, 0, 0};
    for (int i = 0; i < CountOf(pixels); ++i) {
        if (ColorOf(pixels[i]) != color)
            continue;
        const CPoint at{i % m_size.cx, i / m_size.cx};
        found = {std::min(found.left, at.x), std::min(found.top, at.y), std::max(found.right, at.x + 1), at.y + 1};
    }
    return found.IsEmpty() ? CRect{} : found;
}

bool CPicture::operator==(const CPicture& other) const {
    return m_size == other.m_size && std::ranges::equal(Pixels(), other.Pixels(), {}, ColorOf, ColorOf);
}

bool CPicture::SavePng(const std::string& path) const {
    const auto pixels = Pixels();
    std::string rows;
    for (int i = 0; i < CountOf(pixels); ++i) {
        if (i % m_size.cx == 0)
            rows += '\0';  // The row is not filtered.
        // The first of the four bytes is the unused one; red, green and blue remain.
        rows += BigEndian(pixels[i]).substr(1);
    }
    // The explicit length keeps the zero bytes, at which the string would otherwise end.
    const std::string eightBitRgb("\x08\x02\0\0\0", 5);
    return WriteWholeFile(path, "\x89PNG\r\n\x1A\n" +
                                    PngChunk("IHDR", BigEndian(m_size.cx) + BigEndian(m_size.cy) + eightBitRgb) +
                                    PngChunk("IDAT", Deflate(rows)) + PngChunk("IEND", ""));
}

/*
 * Wraps GDI device contexts: unit conversion, drawing, memory bitmaps, metafiles and saved state.
 * A CDC holds two handles: drawing goes to the output handle, while measuring and mapping ask the
 * attribute handle, because a metafile being recorded cannot answer such questions. CEnhMetafileDC
 * therefore records into one and asks its reference device. The size conversions all go through
 * Scale with a pair of extents, and metafile handles pass on to their new owner through Close and
 * Release.
 */
#include "platform/win/DC.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const POINT* AsWinPoints(std::span<const CPoint> points) {
    // The cast also relies on both types having x and y in the same order, which the size alone
    // does not show.
    static_assert(sizeof(CPoint) == sizeof(POINT));
    return reinterpret_cast<const POINT*>(points.data());
}

int Scale(int value, int numerator, int denominator) {
    // The absolute ratio keeps the sign of the value even if an axis is flipped, and a zero
    // denominator gives 0. For example, 10 pixels at 96 per inch are 10 * 2540 / 96 = 264.6,
    // rounded to 265 himetric.
    return denominator == 0 ? 0 : Saturate(std::round(value * std::abs(static_cast<double>(numerator) / denominator)));
}

CSize Scale(CSize size, CSize numerator, CSize denominator) {
    return {Scale(size.cx, numerator.cx, denominator.cx), Scale(size.cy, numerator.cy, denominator.cy)};
}

CSize WindowExtent(HDC dc) {
    SIZE extent{1, 1};
    GetWindowExtEx(dc, &extent);
    return FromWin(extent);
}

CSize ViewportExtent(HDC dc) {
    SIZE extent{1, 1};
    GetViewportExtEx(dc, &extent);
    return FromWin(extent);
}

/// A length on the device, in two units.
struct DeviceScale {
    CSize pixels;
    CSize himetric;
};

/// The metric and English mapping modes go by the physical size of the device, the others by its logical inch.
DeviceScale ScaleOf(const CDC& dc) {
    const int mode = GetMapMode(dc.AttributeHandle());
    // Covers the modes from MM_LOMETRIC to MM_TWIPS, which lie between these two constants.
    if (mode > MM_TEXT && mode < MM_ISOTROPIC) {
        // HORZSIZE and VERTSIZE are in millimetres and himetric is a hundredth of one, hence the
        // factor of 100.
        return {{dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)},
                {dc.GetDeviceCaps(HORZSIZE) * 100, dc.GetDeviceCaps(VERTSIZE) * 100}};
    }
    return {{dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)}, {kHimetricPerInch, kHimetricPerInch}};
}

HDC StartEnhMetafile(HDC reference, std::string_view description, const CRect* frame) {
    // The description of a metafile must end with two zeros, which a string_view does not
    // guarantee.
    const std::string texts = std::string(description) + std::string(2, '\0');
    const RECT winFrame = ToWin(frame ? *frame : CRect{});
    return CreateEnhMetaFileA(reference, nullptr, frame ? &winFrame : nullptr,
                              description.empty() ? nullptr : texts.c_str());
}

}  // namespace

bool CDC::IsMetafile() const {
    const DWORD type = GetObjectType(m_output);
    return type == OBJ_METADC || type == OBJ_ENHMETADC;
}

CPoint CDC::LPtoDP(CPoint point) const {
    POINT converted = ToWin(point);
    ::LPtoDP(m_attributes, &converted, 1);
    return FromWin(converted);
}

CPoint CDC::DPtoLP(CPoint point) const {
    POINT converted = ToWin(point);
    ::DPtoLP(m_attributes, &converted, 1);
    return FromWin(converted);
}

CRect CDC::LPtoDP(const CRect& rect) const {
    // Corners are mapped one by one and the rectangle is rebuilt from them, as a mode whose y axis
    // points up reverses the order of top and bottom.
    return CRect::FromCorners(LPtoDP(rect.TopLeft()), LPtoDP(rect.BottomRight()));
}

CRect CDC::DPtoLP(const CRect& rect) const {
    return CRect::FromCorners(DPtoLP(rect.TopLeft()), DPtoLP(rect.BottomRight()));
}

CSize CDC::LPtoDP(CSize size) const {
    // Uses the extents without the origins, since a size has no position. With a window of 100 and
    // a viewport of 50, a length of 10 becomes 5.
    return Scale(size, ViewportExtent(m_attributes), WindowExtent(m_attributes));
}

CSize CDC::DPtoLP(CSize size) const {
    return Scale(size, WindowExtent(m_attributes), ViewportExtent(m_attributes));
}

CSize CDC::DPtoHIMETRIC(CSize size) const {
    const DeviceScale scale = ScaleOf(*this);
    return Scale(size, scale.himetric, scale.pixels);
}

CSize CDC::HIMETRICtoDP(CSize size) const {
    const DeviceScale scale = ScaleOf(*this);
    return Scale(size, scale.pixels, scale.himetric);
}

void CDC::IntersectClipRect(const CRect& rect) {
    Set(::IntersectClipRect, rect.left, rect.top, rect.right, rect.bottom);
}

bool CDC::IsClippedAway() const {
    RECT box{};
    // A metafile is never reported as clipped away, so recording goes on whatever the clip box
    // would be.
    return !IsMetafile() && GetClipBox(m_output, &box) == NULLREGION;
}

void CDC::Line(CPoint from, CPoint to) {
    MoveTo(from);
    LineTo(to);
}

void CDC::Polyline(std::span<const CPoint> points) {
    ::Polyline(m_output, AsWinPoints(points), CountOf(points));
}

void CDC::PolyPolyline(std::span<const CPoint> points, std::span<const DWORD> counts) {
    if (GetObjectType(m_output) != OBJ_METADC) {
        ::PolyPolyline(m_output, AsWinPoints(points), counts.data(), CountOf(counts));
        return;
    }
    // The standard metafile format has no such record.
    for (const DWORD count : counts) {
        Polyline(points.first(count));
        points = points.subspan(count);
    }
}

void CDC::Polygon(std::span<const CPoint> points) {
    ::Polygon(m_output, AsWinPoints(points), CountOf(points));
}

void CDC::FillRect(const CRect& rect, HBRUSH brush) {
    const RECT area = ToWin(rect);
    ::FillRect(m_output, &area, brush);
}

void CDC::FillSolidRect(const CRect& rect, Color color) {
    const Unique<HBRUSH> brush(CreateSolidBrush(color));
    FillRect(rect, brush.get());
}

void CDC::Draw3dRect(const CRect& rect, Color topLeft, Color bottomRight) {
    // The top and left edges stop one pixel short, which leaves the top right and bottom left
    // corners to the second colour.
    FillSolidRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void CDC::InvertHalftone(const CRect& rect) {
    // CreateBitmap expects each row to fill whole 16-bit words, so the rows are WORDs although
    // only 8 pixels wide.
    constexpr WORD kRows[] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    const Unique<HBITMAP> pattern(CreateBitmap(8, CountOf(kRows), 1, 1, kRows));
    const Unique<HBRUSH> brush(CreatePatternBrush(pattern.get()));
    // Declared after the brush so that the selection ends before the brush is deleted.
    const ScopedSelection selection(*this, brush.get());
    // PATINVERT combines pattern and target by exclusive or, so a second call with the same
    // rectangle and brush origin restores the picture.
    PatBlt(m_output, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
}

void CDC::DrawFocusRect(const CRect& rect) {
    const RECT area = ToWin(rect);
    ::DrawFocusRect(m_output, &area);
}

void CDC::BitBlt(const CRect& target, const CDC& source, CPoint from, DWORD operation) {
    ::BitBlt(m_output, target.left, target.top, target.Width(), target.Height(), source.m_output, from.x, from.y,
             operation);
}

void CDC::DrawText(std::string_view text, const CRect& rect, UINT format) {
    RECT area = ToWin(rect);
    ::DrawTextA(m_output, text.data(), CountOf(text), &area, format);
}

CSize CDC::GetTextExtent(std::string_view text) const {
    SIZE extent{};
    GetTextExtentPoint32A(m_attributes, text.data(), CountOf(text), &extent);
    return FromWin(extent);
}

TEXTMETRICA CDC::GetTextMetrics() const {
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(m_attributes, &metrics);
    return metrics;
}

// The bitmap is made to match the device and not the new memory DC, which starts with a monochrome
// bitmap and would yield another one.
CMemoryDC::CMemoryDC(const CDC& device, CSize size)
    : CDC(CreateCompatibleDC(device.AttributeHandle())),
      m_size(size),
      m_bitmap(CreateCompatibleBitmap(device.AttributeHandle(), size.cx, size.cy)),
      m_dc(Handle()) {
    if (IsValid())
        SelectObject(m_bitmap.get());
}

CEnhMetafileDC::CEnhMetafileDC(HDC reference, std::string_view description, const CRect* frame)
    : CDC(StartEnhMetafile(reference, description, frame), reference) {}

Unique<HENHMETAFILE> CEnhMetafileDC::Close() {
    // CloseEnhMetaFile ends the DC, so it may run only once; a second Close returns an empty
    // handle.
    return Unique<HENHMETAFILE>(std::exchange(m_closed, true) ? nullptr : CloseEnhMetaFile(Handle()));
}

CMetafilePicture::CMetafilePicture(HENHMETAFILE source, HDC reference) {
    ENHMETAHEADER header{};
    // The first call only asks for the size, and the second below fills the buffer. Without bits
    // or a header the picture stays empty.
    std::vector<BYTE> bits(GetWinMetaFileBits(source, 0, nullptr, MM_ANISOTROPIC, reference));
    if (bits.empty() || !GetEnhMetaFileHeader(source, sizeof header, &header))
        return;
    GetWinMetaFileBits(source, CountOf(bits), bits.data(), MM_ANISOTROPIC, reference);
    m_metafile.reset(SetMetaFileBitsEx(CountOf(bits), bits.data()));
    if (!m_metafile)
        return;

    // The clipboard takes movable memory, which GHND requests along with zeroed content.
    m_block.reset(GlobalAlloc(GHND, sizeof(METAFILEPICT)));
    const RECTL& frame = header.rclFrame;
    // The frame of an enhanced metafile is in himetric, just what METAFILEPICT wants for its
    // extents in this mode.
    if (const LockedGlobal<METAFILEPICT> picture{m_block.get()})
        *picture.get() = {MM_ANISOTROPIC, frame.right - frame.left, frame.bottom - frame.top, m_metafile.get()};
}

HGLOBAL CMetafilePicture::Release() {
    // The block refers to the metafile, so both change owner together. Without a block the
    // metafile stays here and is freed with this object.
    if (m_block)
        std::ignore = m_metafile.release();
    return m_block.release();
}

SavedDC::SavedDC(CDC& dc) : m_dc(dc) {
    SaveDC(dc.Handle());
    // When both handles are the same DC, a second save would leave one state too many on its
    // stack.
    if (dc.AttributeHandle() != dc.Handle())
        SaveDC(dc.AttributeHandle());
}

SavedDC::~SavedDC() {
    // -1 restores the most recently saved state, so nested objects for one DC must end in reverse
    // order.
    RestoreDC(m_dc.Handle(), -1);
    if (m_dc.AttributeHandle() != m_dc.Handle())
        RestoreDC(m_dc.AttributeHandle(), -1);
}

Unique<HRGN> MakePolygonRegion(std::span<const CPoint> corners, int fillMode) {
    return Unique<HRGN>(CreatePolygonRgn(AsWinPoints(corners), CountOf(corners), fillMode));
}

Color TranslateColor(OleColor color) {
    constexpr std::uint32_t kSystemColor = 0x80000000;
    const auto value = static_cast<std::uint32_t>(color);
    // With the high bit set, the low word is the index of a system colour: 0x80000005 asks for
    // COLOR_WINDOW. Otherwise the mask leaves just the three colour bytes.
    return (value & kSystemColor) ? GetSysColor(LOWORD(value)) : value & kWhite;
}

CSize PixelsToHimetric(CSize pixels) {
    // A fresh DC is in MM_TEXT, so the logical inch applies: at 96 dots per inch, 96 pixels give
    // 2540.
    return CClientDC(nullptr).DPtoHIMETRIC(pixels);
}

CSize HimetricToPixels(CSize himetric) {
    // Rounds to whole pixels, so small himetric sizes can become 0: at 96 dots per inch, 13
    // himetric are 0.49 of a pixel.
    return CClientDC(nullptr).HIMETRICtoDP(himetric);
}

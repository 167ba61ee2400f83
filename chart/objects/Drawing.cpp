/*
 * Measures and draws texts of several lines and describes the brush for a fill style.
 * DrawMultiLineText takes the height of the block from GetMultiLineTextExtent, so both have to use
 * the same font in the device context. Sizes and positions are saturated instead of overflowing.
 */
#include "chart/objects/Drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Text.h"

namespace {

/// A line ends with CR or CR LF; behind the last break there is no empty line. Control characters become blanks.
std::vector<std::string> LinesToDraw(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::string& line = lines.emplace_back(text.substr(0, text.find('\r')));
        text.remove_prefix(line.size());
        // The minimum covers the last line without a break, where nothing is left to remove.
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
        std::ranges::replace_if(
            line, [](unsigned char c) { return c < ' '; }, ' ');
    }
    return lines;
}

}  // namespace

CSize GetMultiLineTextExtent(CDC& dc, std::string_view text) {
    std::string plain(text);
    // With the line feeds gone, CR LF counts as one break.
    std::erase(plain, '\n');
    if (plain.empty())
        return {};

    const std::vector<std::string_view> lines = Split(plain, '\r');
    // Starting at 1 keeps the extent above zero even if all lines are blank.
    CSize largest = {1, 1};
    for (const std::string_view line : lines) {
        const CSize extent = dc.GetTextExtent(line);
        largest = {std::max(largest.cx, extent.cx), std::max(largest.cy, extent.cy)};
    }
    return {Saturate(largest.cx * 1.1), Saturate(std::int64_t{largest.cy} * CountOf(lines))};
}

void DrawMultiLineText(CDC& dc, std::string_view text, const CRect& rect, LineStacking stacking) {
    // Set before the early return, so that the alignment is changed for an empty text too.
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    const std::vector<std::string> lines = LinesToDraw(text);
    if (lines.empty())
        return;

    const int thickness = GetMultiLineTextExtent(dc, text).cy;
    const int lineHeight = thickness / CountOf(lines);
    const int room = stacking == LineStacking::Downward ? SubtractCoordinates(rect.top, rect.bottom) : rect.Width();
    // Negative if the block is larger than the rectangle; it then sticks out equally on both
    // sides.
    const int inset = SubtractCoordinates(room, thickness) / 2;
    CPoint at = rect.Center();
    CSize advance;
    switch (stacking) {
    case LineStacking::LeftToRight:
        at.x = AddCoordinates(rect.left, inset);
        advance.cx = lineHeight;
        break;
    case LineStacking::RightToLeft:
        at.x = SubtractCoordinates(rect.right, inset);
        advance.cx = -lineHeight;
        break;
    case LineStacking::Downward:
        at.y = SubtractCoordinates(rect.top, inset);
        advance.cy = -lineHeight;
        break;
    }
    for (const std::string& line : lines) {
        dc.TextOut(at, line);
        at = at + advance;
    }
}

LOGBRUSH DescribeFillBrush(int fillStyle, Color color) {
    constexpr ULONG_PTR kHatches[] = {HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};
    // Checked first, since the style minus 1 is the index into the table.
    if (fillStyle < 1 || fillStyle > CountOf(kHatches))
        return {BS_SOLID, color, 0};
    return {BS_HATCHED, color, kHatches[fillStyle - 1]};
}

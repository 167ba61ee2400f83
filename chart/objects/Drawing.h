#pragma once

#include <string_view>

#include "platform/win/DC.h"

/// The direction in which the lines of a text follow each other. The caller selects a font that is turned to match.
enum class LineStacking { Downward, LeftToRight, RightToLeft };

/// The block of lines, with a tenth added to its width. A line break at the end counts as a further line.
CSize GetMultiLineTextExtent(CDC& dc, std::string_view text);

/// Centres the lines in the rectangle, with y pointing up, and leaves the text alignment at centre and top.
void DrawMultiLineText(CDC& dc, std::string_view text, const CRect& rect,
                       LineStacking stacking = LineStacking::Downward);

/// The brush of a signal's FillStyle: 1 to 6 are hatched, all others solid.
LOGBRUSH DescribeFillBrush(int fillStyle, Color color);

#pragma once

#include <functional>
#include <string>
#include <vector>

/// A text in the header or the footer. Parts of one alignment stand below each other.
struct PagePart {
    enum class Align { Left, Center, Right };
    enum class Style { Regular, Bold, Italic, Underline };

    std::string text;
    std::string face;
    int size = 8;  ///< Points
    Style style = Style::Regular;
    Align align = Align::Center;
};

struct PageDecoration {
    std::vector<PagePart> header;
    std::vector<PagePart> footer;
};

/// What a product prints around its chart.
struct PrintDocument {
    static constexpr int kDefaultWrapAfter = 50;

    std::string name;
    /// For the page of that number. Without this function, pages have neither header, footer nor ruled lines.
    std::function<PageDecoration(int page)> decorate = {};

    /// The lines before the chart: each a label, "$$" and a value, which may go on in further lines.
    std::string infoText = {};
    std::string infoFace = "Arial";
    int infoSize = 12;  ///< Points
    /// A chart of several pages begins on a new one when the information fills more percent of its last page.
    int wrapAfter = kDefaultWrapAfter;
};

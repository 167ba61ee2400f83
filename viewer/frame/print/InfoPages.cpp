/*
 * Wraps the information text into positioned lines in the constructor; PrintPage then only draws
 * the lines of one page. The labels are measured first, because the widest one fixes the column in
 * which values start. Every step down goes through AdvancePrintLine, which also turns the page, so
 * m_lines ends up sorted by page and can be searched by halves. The stored texts are views into
 * m_blocks, which therefore has to stay unchanged.
 */
#include "viewer/frame/print/InfoPages.h"

namespace {

// Downloaded settings choose both the text and the font.
constexpr int kMaxLines = 1'000'000;
constexpr std::size_t kLongestLine = 4096;

}  // namespace

CInfoPages::CInfoPages(CDC& dc, const PrintDocument& document, const CRect& body)
    : m_dc(dc),
      m_face(document.infoFace),
      m_size(document.infoSize),
      m_body(body),
      m_blocks(SplitTextBlocks(document.infoText)) {
    int labelWidth = 0;
    {
        const ScopedPrintFont bold = SelectFont(true);
        m_lineStep = 3 * bold.SampleExtent().cy / 2;
        for (const TextBlock& block : m_blocks)
            labelWidth = std::max(labelWidth, dc.GetTextExtent(block.label.substr(0, kLongestLine) + "  ").cx);
    }

    const ScopedPrintFont regular = SelectFont(false);
    Position at{.y = body.top};
    for (const TextBlock& block : m_blocks)
        LayOut(block, labelWidth, at);

    // What follows stands where the lines would end had they begun one step lower.
    m_end.y = body.top - m_lineStep;
    for (int line = 0; line < m_advances; ++line)
        AdvancePrintLine(m_end);
}

ScopedPrintFont CInfoPages::SelectFont(bool bold) const {
    return {m_dc, m_face, m_size, bold ? PagePart::Style::Bold : PagePart::Style::Regular,
            ScopedPrintFont::Measure::Cell};
}

void CInfoPages::LayOut(const TextBlock& block, int labelWidth, Position& at) {
    const auto advance = [&] {
        AdvancePrintLine(at);
        ++m_advances;
    };
    if (m_advances >= kMaxLines)
        return;
    m_lines.push_back({at, m_body.left, true, block.label});

    std::string_view value = block.value;
    int x = m_body.left + labelWidth;
    // The whole value is measured, line breaks included, so a value of several lines stays beside
    // its label only if all of it would fit into one row. Otherwise it starts below the label and
    // has the full width.
    if (x > m_body.right || CountFitting(value, m_body.right - x) < value.size()) {
        x = m_body.left;
        advance();
    }
    // Without this step the next label would be printed over this one.
    if (value.empty())
        advance();
    while (!value.empty() && m_advances < kMaxLines) {
        const std::string_view head = value.substr(0, kLongestLine);
        // Measured only up to the line break. TakeLine looks one character further and finds the
        // break there.
        const std::size_t fitting = CountFitting(head.substr(0, head.find('\n')), m_body.right - x);
        m_lines.push_back({at, x, false, TakeLine(value, fitting)});
        advance();
    }
}

/// The number of characters at the front of the text that fit into the width.
std::size_t CInfoPages::CountFitting(std::string_view text, int width) const {
    text = text.substr(0, kLongestLine);
    int count = 0;
    SIZE extent{};
    GetTextExtentExPointA(m_dc.AttributeHandle(), text.data(), CountOf(text), width, &count, nullptr, &extent);
    return count;
}

// A line needs its full step above the bottom. With a body from -100 to -400 and a step of 100,
// lines stand at -100, -200 and -300, and the next one opens a new page.
void CInfoPages::AdvancePrintLine(Position& at) const {
    at.y -= m_lineStep;
    if (at.y - m_lineStep < m_body.bottom)
        at = {at.page + 1, m_body.top};
}

void CInfoPages::PrintPage(int page) const {
    const auto pageOf = [](const Line& line) { return line.at.page; };
    const std::span lines(std::ranges::lower_bound(m_lines, page, {}, pageOf),
                          std::ranges::upper_bound(m_lines, page, {}, pageOf));
    // Labels and values are drawn in two passes, so that each font is created once for a page.
    for (const bool labels : {true, false}) {
        const ScopedPrintFont font = SelectFont(labels);
        for (const Line& line : lines) {
            if (line.isLabel == labels)
                m_dc.TextOut({line.x, line.at.y}, line.text);
        }
    }
}

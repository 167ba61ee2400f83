/*
 * Checks splitting, wrapping and shortening with character counts in place of measured widths, so
 * that no printer is needed.
 */
#include "viewer/frame/print/TextLayout.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Ends for any width, because TakeLine removes at least one character.
std::vector<std::string_view> Wrap(std::string_view text, std::size_t width) {
    std::vector<std::string_view> lines;
    while (!text.empty())
        lines.push_back(TakeLine(text, width));
    return lines;
}

TEST(TextLayout, LinesWithoutALabelContinueTheirBlock) {
    // Covers a third dollar sign, blanks around a continuation line, an empty line before the next
    // block, a missing label and a missing value.
    EXPECT_THAT(SplitTextBlocks("Name: $$$5 \r\nComment:$$one  \r\n  two\r\n\r\n$$bare\r\nEmpty:$$\r\n"),
                ElementsAre(TextBlock{"Name:", "5"}, TextBlock{"Comment:", "one\ntwo"}, TextBlock{"", "bare"},
                            TextBlock{"Empty:", ""}));
    EXPECT_THAT(SplitTextBlocks(""), ElementsAre());
}

TEST(TextLayout, WrapsAtBreaksThenBlanksThenAnywhere) {
    EXPECT_THAT(Wrap("ab\n\ncd ef", 20), ElementsAre("ab", "cd ef"));
    // "one two" fills the width exactly; the blank behind it is dropped and does not begin the
    // next line.
    EXPECT_THAT(Wrap("one two three four", 7), ElementsAre("one two", "three", "four"));
    EXPECT_THAT(Wrap("abcdefghij", 4), ElementsAre("abcd", "efgh", "ij"));
    EXPECT_THAT(Wrap("abc", 0), ElementsAre("a", "b", "c"));
}

TEST(TextLayout, ShortensFromTheFront) {
    const auto within = [](std::size_t width) {
        return ShortenToFit("0123456789", [=](std::string_view text) { return text.size() <= width; });
    };
    EXPECT_EQ(within(10), "0123456789");
    EXPECT_EQ(within(9), "...456789");
    EXPECT_EQ(within(5), "...89");
    // Beside the three dots only one character would fit, and two are the least.
    EXPECT_EQ(within(4), std::nullopt);
}

}  // namespace

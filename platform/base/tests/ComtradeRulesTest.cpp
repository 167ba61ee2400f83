/*
 * Checks the rules for reading record text: where lines end, how scaling fields are taken, and
 * which record numbers and stamps may follow one another. Line splitting is tested twice, on the
 * whole text and on pieces of every size, and both must give the same lines. CRecordOrder
 * remembers what it accepted, so the order of calls within a test is part of the test.
 */
#include "platform/base/ComtradeRules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    // TakeLine shortens the view it is given, which is what ends the loop.
    while (!text.empty())
        lines.emplace_back(TakeLine(text));
    return lines;
}

/// The lines of a text read in pieces of `size` bytes, each piece giving up what WholeLinesLength leaves for the next.
std::vector<std::string> LinesInPieces(std::string_view text, std::size_t size) {
    std::vector<std::string> lines;
    std::string buffer;
    for (std::size_t read = 0; read < text.size();) {
        buffer += text.substr(read, size);
        read += size;
        const bool isLast = read >= text.size();
        // The last piece is taken whole, because no more text can come to complete its line end.
        const std::size_t whole = isLast ? buffer.size() : WholeLinesLength(buffer);
        for (const std::string& line : LinesOf(std::string_view(buffer).substr(0, whole)))
            lines.push_back(line);
        // The lines are already copied into strings of their own, so the buffer may change. What
        // stays is put before the next piece.
        buffer.erase(0, whole);
    }
    return lines;
}

}  // namespace

TEST(ComtradeRules, EndsALineAtEachOfItsFourEndsMixedInOneText) {
    const std::vector<std::string> abc = {"a", "b", "c"};
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"a\r\nb\r\nc\r\n", abc},
        {"a\nb\nc", abc},
        {"a\rb\rc\r", abc},
        {"a\n\rb\n\rc\n\r", abc},
        {"a\rb\n\rc\r\n", abc},
        {"a\r\r\nb\nc", abc},  // A doubled carriage return belongs to the line feed.
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\n\rb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
    };
    // Cutting "a\r\nb" after two bytes leaves "a\r". If that passed for a whole line, the "\n" of
    // the next piece would add an empty one.
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(LinesOf(text), lines) << testing::PrintToString(std::string(text));
        // Wherever a piece ends, the next one completes its line end.
        for (std::size_t size = 1; size <= text.size(); ++size)
            EXPECT_EQ(LinesInPieces(text, size), lines) << testing::PrintToString(std::string(text)) << " in " << size;
    }
}

TEST(ComtradeRules, TakesScalingFieldsWholeWithControlCharactersAroundThemDropped) {
    // Control characters are dropped at the ends only, so the tab inside "1.5\tabc" makes the
    // field unreadable. The explicit length of 2 keeps the zero byte in the view.
    const std::pair<std::string_view, std::optional<double>> factors[] = {
        {"0.5\x01", 0.5},           {"\t 2e-3 \r", 0.002},  {std::string_view("1\0", 2), 1.0},
        {"1.5\tabc", std::nullopt}, {"", std::nullopt},     {" \x02 ", std::nullopt},
        {"nan", std::nullopt},      {"0x10", std::nullopt}, {"1e309", std::nullopt}};
    for (const auto& [field, value] : factors)
        EXPECT_EQ(ScaleFactorOf(field), value) << testing::PrintToString(std::string(field));
    // A blank offset counts as 0 and a blank time multiplier as 1, whereas a blank factor above
    // gives none.
    EXPECT_EQ(ScaleOffsetOf(" \x01"), 0.0);
    EXPECT_EQ(ScaleOffsetOf("-3.5\x7f"), std::nullopt);
    EXPECT_EQ(ScaleOffsetOf("\x1f-3.5\x1f"), -3.5);

    EXPECT_EQ(TimeMultiplierOf("\x03"), 1.0);
    EXPECT_EQ(TimeMultiplierOf("0.1\x01"), 0.1);
    for (const std::string_view refused : {"0", "-1", "2x", "inf"})
        EXPECT_EQ(TimeMultiplierOf(refused), std::nullopt) << refused;

    // 2^31 times 1e298 is about 2.1e307 and finite; with 1e299 the product passes DBL_MAX.
    EXPECT_TRUE(ReadableScale(1e298, 0));
    EXPECT_FALSE(ReadableScale(1e299, 0));
    EXPECT_FALSE(ReadableScale(1, INFINITY));
    EXPECT_FALSE(ReadableScale(NAN, 0));
    EXPECT_TRUE(ReadableScale(-1e-300, -DBL_MAX / 2));
}

TEST(ComtradeRules, RefusesNumbersThatGoBackAndStampsThatDoNotRise) {
    CRecordOrder order;
    EXPECT_TRUE(order.AcceptNumber(0));
    EXPECT_TRUE(order.AcceptNumber(std::nullopt));  // counts as 1
    // A repeated number is accepted; only a step back is refused.
    EXPECT_TRUE(order.AcceptNumber(1));
    EXPECT_TRUE(order.AcceptNumber(5));
    EXPECT_FALSE(order.AcceptNumber(4));
    EXPECT_FALSE(CRecordOrder().AcceptNumber(-1));
    EXPECT_TRUE(CRecordOrder().AcceptNumber(INT_MAX));

    CRecordOrder stamps;
    EXPECT_TRUE(stamps.AcceptStampTime(StampSeconds(-2000, 1)));
    EXPECT_TRUE(stamps.AcceptStampTime(StampSeconds(0, 1)));
    // Unlike numbers, stamps must rise, so an equal one is refused.
    EXPECT_FALSE(stamps.AcceptStampTime(StampSeconds(0, 1)));
    EXPECT_FALSE(stamps.AcceptStampTime(NAN));
    // A stamp of 32 bits beyond 2^31 microseconds is negative, and lies before the one before.
    EXPECT_TRUE(stamps.AcceptStampTime(StampSeconds(INT_MAX, 1)));
    EXPECT_FALSE(stamps.AcceptStampTime(StampSeconds(INT_MIN, 1)));
    EXPECT_TRUE(CRecordOrder().AcceptStampTime(-3.5));
    EXPECT_FALSE(CRecordOrder().AcceptStampTime(NAN));
    // Compared exactly, so the multiplication has to come before the division.
    EXPECT_EQ(StampSeconds(3, 0.1), 3 * 0.1 / 1e6);
}

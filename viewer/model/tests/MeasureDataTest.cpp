/*
 * Checks how CMeasureData turns two cursors and their signals into values and differences in X and
 * Y, and when it must give std::nullopt instead.
 */
#include "viewer/model/MeasureData.h"

#include <gtest/gtest.h>

namespace {

CMeasureData::Signal MakeSignal(int number, const std::string& unit) {
    return {CSignalID::Make(0, number, ValueType::Instantaneous, 0), "S" + std::to_string(number), unit};
}

}  // namespace

TEST(MeasureData, ACursorWithoutASignalHasNoValue) {
    CMeasureData data;
    // The cursors are 0 and 1, so 2 is refused. The X difference needs no signal: cursor 0 still
    // stands at 0, which gives 0.5.
    EXPECT_TRUE(data.SetCursor(1, 0.5, 7));
    EXPECT_FALSE(data.SetCursor(2, 0.5, 7));
    EXPECT_EQ(data.GetSignal(1).name, "<None>");
    EXPECT_EQ(data.GetCursorY(1), std::nullopt);
    EXPECT_EQ(data.GetXDifference(), 0.5);

    data.SetSignal(1, MakeSignal(1, "A"));
    EXPECT_EQ(data.GetCursorY(1), 7);
    EXPECT_EQ(data.GetYDifference(), std::nullopt);
}

TEST(MeasureData, TheDifferenceIsInTheFirstCursorsUnit) {
    const struct {
        CMeasureData::Signal first;
        CMeasureData::Signal second;
        std::optional<double> difference;
    } cases[] = {
        {MakeSignal(1, "A"), MakeSignal(2, "A"), 498},
        {MakeSignal(1, "A"), MakeSignal(2, "mA"), -1.5},
        {MakeSignal(1, "I/InO"), MakeSignal(1, "I/InO"), 498},
        {MakeSignal(1, "A"), MakeSignal(2, "V"), std::nullopt},
    };
    // The difference is the second value less the first, in the first unit: 500 mA is 0.5 A, and
    // 0.5 - 2 gives -1.5. Equal units need no conversion, so I/InO works too.
    for (const auto& c : cases) {
        CMeasureData data;
        data.SetSignal(0, c.first);
        data.SetSignal(1, c.second);
        data.SetCursor(0, 0, 2);
        data.SetCursor(1, 0, 500);
        EXPECT_EQ(data.GetYDifference(), c.difference) << c.second.unit;
        EXPECT_EQ(data.GetDifferenceUnit(), c.difference ? c.first.unit : "");
        EXPECT_EQ(data.GetDifferenceName(), c.difference ? "S1 - " + c.second.name : "");

        data.SetCursor(1, 0, std::nullopt);
        EXPECT_EQ(data.GetYDifference(), std::nullopt);
    }
}

/*
 * Checks how a range of values is mapped onto the raw integers of each saved form, and which
 * factors count as readable. The tests choose a scaling with ChooseScaling, apply it as raw * a +
 * b, and compare the result with the original values or pass the formatted factors to
 * IsReadableScaling. The table of written factors comes from a header shared with other tests.
 */
#include "platform/base/ComtradeFactors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/base/NumberText.h"
#include "platform/base/tests/ComtradeFactorCases.h"

namespace {

// The order matters: the first test ties each index to one pair of SavedRawRange arguments, and
// later tests pick forms by index.
constexpr RawRange kForms[] = {{-32767, 32767}, {-99999, 99998}, {0, 65534}, {-9998, 9998}};

/// The value that a raw value stands for, the raw value chosen as a writer chooses it.
double Reloaded(double value, ChannelScaling scaling, RawRange raws) {
    // Rounding comes before clamping, so a value just outside the span still lands on the nearest
    // end of the raw range.
    const double raw = std::clamp(std::rint((value - scaling.b) / scaling.a), static_cast<double>(raws.min),
                                  static_cast<double>(raws.max));
    return raw * scaling.a + scaling.b;
}

}  // namespace

TEST(ComtradeFactors, GiveEachFormItsRawRange) {
    EXPECT_EQ(SavedRawRange(true, true).max, kForms[0].max);
    EXPECT_EQ(SavedRawRange(true, false).min, kForms[1].min);
    EXPECT_EQ(SavedRawRange(false, true).min, kForms[2].min);
    EXPECT_EQ(SavedRawRange(false, false).max, kForms[3].max);
}

TEST(ComtradeFactors, SpanTheValuesWithTheRawRange) {
    const ChannelScaling scaling = ChooseScaling(-5, 5, kForms[0]);
    // The raw values from -32767 to 32767 make 65534 steps, and the symmetric span puts 0 at the
    // raw value 0.
    EXPECT_DOUBLE_EQ(scaling.a, 10.0 / 65534);
    EXPECT_EQ(scaling.b, 0);
    for (const RawRange raws : kForms) {
        for (const auto& [smallest, largest] : {std::pair(-5.0, 5.0), {1e-8, 1.3e-8}, {-1e9, 7.7e8}, {100, 120}}) {
            const ChannelScaling chosen = ChooseScaling(smallest, largest, raws);
            // The tolerance is a millionth of one raw step, so it scales with values as small as
            // 1e-8.
            EXPECT_NEAR(raws.min * chosen.a + chosen.b, smallest, chosen.a * 1e-6) << raws.min << " " << smallest;
            EXPECT_NEAR(raws.max * chosen.a + chosen.b, largest, chosen.a * 1e-6) << raws.max << " " << largest;
        }
    }
}

TEST(ComtradeFactors, KeepAConstantOnItsOwnScale) {
    const double kConstants[] = {3.3e-10, 1e6, -7.25, 0, 1e-300, 1e-310, -4e303, 1.7e308, -DBL_MAX};
    for (const RawRange raws : kForms) {
        for (const double value : kConstants) {
            const ChannelScaling scaling = ChooseScaling(value, value, raws);
            SCOPED_TRACE(testing::Message() << value << " over " << raws.min);
            EXPECT_EQ(scaling.b, value) << "at the raw value 0";
            EXPECT_EQ(Reloaded(value, scaling, raws), value);
            EXPECT_GE(scaling.a, DBL_MIN);
            // For 1e-310 the quotient falls below DBL_MIN, so both bounds together demand exactly
            // DBL_MIN. For 1.7e308 the readability check below is the tighter one: 1.7e308 / 65534
            // is about 2.6e303, and 2^31 times that overflows.
            EXPECT_LE(scaling.a, value == 0 ? 1 : std::max(std::abs(value) / (raws.max - raws.min), DBL_MIN));
            EXPECT_TRUE(IsReadableScaling(FormatScientific(scaling.a, 8), FormatScientific(scaling.b, 16)));
        }
    }
}

TEST(ComtradeFactors, ThatNoReaderTakesAreFound) {
    // The difference, 1.8e308, is itself beyond a double, yet the factor must come out finite. It
    // is still unreadable, as 2^31 times about 2.7e303 overflows.
    const ChannelScaling tooWide = ChooseScaling(-9e307, 9e307, kForms[0]);
    EXPECT_TRUE(std::isfinite(tooWide.a));
    EXPECT_FALSE(IsReadableScaling(FormatScientific(tooWide.a, 16), FormatScientific(tooWide.b, 16)));
    const ChannelScaling infinite = ChooseScaling(0, INFINITY, kForms[1]);
    EXPECT_FALSE(IsReadableScaling(FormatGeneral(infinite.a), FormatGeneral(infinite.b)));
    const ChannelScaling constant = ChooseScaling(INFINITY, INFINITY, kForms[1]);
    EXPECT_FALSE(IsReadableScaling(FormatGeneral(constant.a), FormatGeneral(constant.b)));

    for (const WrittenScalingCase& c : kWrittenScalingCases) {
        EXPECT_EQ(IsReadableScaling(c.a, c.b), c.readable) << c.a << " " << c.b;
        // With 1000, a factor of 4.19e298 becomes 4.19e301 and passes the limit of about 8.37e298.
        EXPECT_EQ(IsReadableScaling(c.a, c.b, 1000), c.readableWithKilo) << c.a << " " << c.b;
    }
}

TEST(ComtradeFactors, FitStampsIntoTheirField) {
    // The value is judged as rounded: .4 goes down to 2^31 - 1 and fits, .6 goes up to 2^31 and
    // does not. -2^31 is refused although 32 bits could hold it.
    EXPECT_TRUE(FitsStampField(2147483647.4));
    EXPECT_TRUE(FitsStampField(-2147483647));
    EXPECT_FALSE(FitsStampField(2147483647.6));
    EXPECT_FALSE(FitsStampField(-2147483648.0));
    EXPECT_FALSE(FitsStampField(NAN));
    EXPECT_FALSE(FitsStampField(INFINITY));
}

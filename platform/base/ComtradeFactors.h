#pragma once

#include <string_view>

// What a writer of COMTRADE sets must choose and check so that a reader gives its values back: the chart's export
// and the record library's save follow these rules alike.

/// The raw values that an analog sample may take in a data file, the code of a missing sample left out.
struct RawRange {
    int min = 0;
    int max = 0;
};

/// A raw value stands for raw * a + b.
struct ChannelScaling {
    double a = 1;
    double b = 0;
};

/// The raw range that a writer gives every analog channel of a data file of the revision and form.
RawRange SavedRawRange(bool is1997, bool binaryData);

/// The offset that goes with the factor `a` for values from `smallest` to `largest`: the middle of the values stands
/// at the middle of the raw range. A constant value stands at the raw value 0, which every range holds, so that it
/// reads back as the offset itself.
double OffsetFor(double smallest, double largest, RawRange raws, double a);

/// The scaling that spans values from `smallest` to `largest` with the raw range. A constant v gets a factor on its
/// own scale, |v| / (max - min), as small as the reader allows and at least the smallest normal double, so that the
/// offset, which is written to a fraction of the factor, keeps its digits; 0 gets a = 1 and b = 0. Values beyond any
/// scaling, and those that are not finite, give one that IsReadableScaling refuses.
ChannelScaling ChooseScaling(double smallest, double largest, RawRange raws);

/// Whether a reader takes a factor and an offset back as written, by the readers' own rules (ComtradeRules.h):
/// `ScaleFactorOf` and `ScaleOffsetOf` take the texts, and `ReadableScale` the values, each times the `unitFactor`
/// that the reader applies for the prefix of the unit.
bool IsReadableScaling(std::string_view factorText, std::string_view offsetText, double unitFactor = 1);

/// Whether a time stamp, in the unit of the stamps and rounded to the nearest, fits the signed 32 bits of its field.
bool FitsStampField(double stamp);

#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Text.h"
#include "record/RecordContainer.h"

using Numbers = std::vector<double>;

inline Numbers ToVector(std::span<const double> numbers) {
    return {numbers.begin(), numbers.end()};
}

inline auto IsNear(const Numbers& expected, double tolerance = 1e-9) {
    return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

/// As IsNear, where a missing sample (NaN) matches only a missing one.
inline auto IsNearOrMissing(const Numbers& expected, double tolerance = 1e-9) {
    return testing::Pointwise(testing::NanSensitiveDoubleNear(tolerance), expected);
}

/// Text in which "|" ends a line.
inline std::string Lines(std::string_view text, std::string_view lineEnd = "\r\n") {
    std::string result;
    for (const std::string_view line : Split(text, '|'))
        result.append(line).append(lineEnd);
    return result;
}

inline bool Load(CRecordBase& record, std::string_view cfg, std::string_view dat,
                 BlankLines blankLines = BlankLines::EndText) {
    if (!record.ReadConfiguration(cfg, blankLines))
        return false;
    record.PrepareForLoading();
    return record.ReadSamples(AsBytes(dat), blankLines);
}

/// A valid signal on the record's times, or on its own if any are given.
inline CSignalData& AddSamples(CRecordBase& record, int number, ValueType type, Numbers values, Numbers ownTimes = {}) {
    CSignalData& signal = *record.AddSignal(CSignalID::Make(0, number, type, 0));
    signal.SetValid(true);
    signal.SetUseInternalXArray(!ownTimes.empty());
    CPacketPointer arrays;
    signal.GetDataPointer(arrays);
    *arrays.values = std::move(values);
    if (!ownTimes.empty())
        *arrays.times = std::move(ownTimes);
    return signal;
}

inline Numbers ValuesOf(const CRecordBase& record, int index) {
    return ToVector(record.GetSignalData(index)->Values());
}

inline Numbers TimesOf(const CRecordBase& record, int index) {
    return ToVector(record.GetSignalData(index)->Times());
}

/// Two rates, two analog channels and a digital one, triggered after midnight.
constexpr std::string_view kSmallCfg =
    "Stn,17,1997|3,2A,1D|1,IL1,,,kA,0.001,0,0,-32767,32767,1000,1,S|2,Foo,,,V,1,5,0,-32767,32767,1,1,S|1,Trip,,,0|50|2|"
    "1000,3|500,5|31/12/1999,23:59:59.500000|01/01/2000,00:00:00.250000|ASCII|1.0";
constexpr std::string_view kSmallDat = "1,0,0,0,0|2,0,10,0,1|3,0,20,0,1|4,0,0,0,0|5,0,-10,0,0";

/// The small configuration with one piece replaced.
inline std::string SmallCfg(std::string_view piece = "", std::string_view replacement = "") {
    return Lines(ReplaceFirst(kSmallCfg, piece, replacement));
}

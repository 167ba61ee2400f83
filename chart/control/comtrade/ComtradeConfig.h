#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ComtradeRules.h"

constexpr int kStatesPerWord = 16;

/// What the .CFG file of a record says.
struct ComtradeConfig {
    struct AnalogChannel {
        std::string id;
        std::string phase;
        std::string circuit;
        std::string unit;
        double a = 0;  ///< A raw value stands for raw * a + b.
        double b = 0;
        double skew = 0;
        int min = 0;
        int max = 0;
        double primary = 0;
        double secondary = 0;
        std::string scaling;  ///< "P" or "S".
    };

    struct BinaryChannel {
        std::string id;
        std::string phase;
        std::string circuit;
        int normalState = 0;
    };

    struct Rate {
        double hertz = 0;
        int endSample = 0;
    };

    std::string station;
    int deviceId = 0;
    int revisionYear = 0;
    std::vector<AnalogChannel> analog;
    std::vector<BinaryChannel> binary;
    double lineFrequency = 50;
    std::vector<Rate> rates;  ///< None when only the time stamps count.
    int sampleCount = 0;      ///< As declared: the end sample of the last rate, or of the line that stands for none.
    std::string startTime;
    std::string triggerTime;
    bool binaryData = true;
    double timeMultiplier = 1;

    bool Is1997() const { return revisionYear >= kRevision1997; }
    /// The raw value that marks a sample as missing; in binary data, its 16 bits.
    int MissingCode() const;
    /// Milliseconds from the first sample to the trigger, which lie less than an hour apart.
    double TriggerOffset() const;
    /// Where the section of each rate ends, in milliseconds from the trigger: at the time of its last sample.
    std::vector<double> SectionEnds() const;
};

/// None when the counts contradict each other or the length of the text, are more than a chart can hold, when the
/// times give no finite axis, when a factor is empty, or when a factor, an offset or the time multiplier is given but
/// is not one whole finite number (or the multiplier not a positive one). Other missing or malformed fields read as
/// empty or 0.
std::optional<ComtradeConfig> ReadCFG(std::string_view text);
/// Commas and line breaks in the texts become blanks.
std::string WriteCFG(const ComtradeConfig& config);
/// A factor `a` as WriteCFG writes it: with nine significant digits, in an exponent form where fixed digits would be
/// too many or too few.
std::string FactorText(double a);
/// An offset `b` as WriteCFG writes it beside the factor `a`: to a hundred-millionth of `a` or finer, so that every raw
/// value of a channel stands for its value as written.
std::string OffsetText(double b, double a);

/// The text of an .HDR file with CR LF behind every line.
std::string ReadHDR(std::string_view text);

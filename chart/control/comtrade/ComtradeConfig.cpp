/*
 * Turns the text of a .CFG file into a ComtradeConfig and back, and derives the time axis from it.
 * Reading passes one line cursor through the helpers in the order of the file, and later steps
 * rely on earlier ones: the revision year decides the layout of channel lines, and the number of
 * analog channels limits the number of rates. The first unusable value throws, and ReadCFG turns
 * that into an empty result, so no half-read configuration gets out. WriteCFG must keep the same
 * order of lines and fields, since an export reads its own configuration back before it writes any
 * file.
 */
#include "chart/control/comtrade/ComtradeConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "chart/control/comtrade/ComtradeText.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Numeric.h"
#include "platform/base/Text.h"

namespace {

/// Clients count diagrams in a short, and two of them show no analog channel.
constexpr int kMaxAnalogChannels = SHRT_MAX - 2;
/// The limit of the format.
constexpr int kMaxRates = 999;
/// Every analog channel gets a signal part for every rate, so a small file could ask for gigabytes of them.
constexpr int kMaxSignalParts = 1 << 18;

/// Significant digits of a factor: its error moves the largest raw value of a channel by far less than a step.
constexpr int kFactorDigits = 9;
// For plain number fields, and for an offset whose factor gives no step size to go by.
constexpr int kDefaultDecimals = 6;

/// Of a time such as "14/03/2024,09:26:53.589", within its hour, in whole microseconds: the unit of the time stamps.
/// A difference of two such counts is exact, so that a sample at the trigger lies at exactly 0.
double MicrosecondsInHour(std::string_view time) {
    constexpr double kMicrosecondsPerSecond = 1e6;
    // In the example above the last colon precedes 53.589 and the two digits before it are 26: 26
    // * 60 + 53.589 = 1613.589 s, or 1613589000 microseconds. Date and hour are ignored;
    // TriggerOffset makes up for a change of hour. Without a colon the whole text is read as
    // seconds.
    const std::size_t colon = time.rfind(':');
    if (colon == std::string_view::npos)
        return std::round(ParseDouble(time) * kMicrosecondsPerSecond);
    // Keeps the start of the minutes inside the text: "5:30" has one digit before the colon and
    // gives 330 s.
    const std::size_t digits = std::min<std::size_t>(colon, 2);
    const double seconds = ParseInt(time.substr(colon - digits, digits)) * 60 + ParseDouble(time.substr(colon + 1));
    return std::round(seconds * kMicrosecondsPerSecond);
}

void Require(bool condition) {
    if (!condition)
        throw CFormatError("unusable COMTRADE configuration");
}

/// A line that a count has promised.
CFieldCursor CountedLine(CLineCursor& lines) {
    // Stops a large count in a short file from filling the configuration with empty channels or
    // rates.
    Require(!lines.AtEnd());
    return CFieldCursor(lines.Next());
}

void ReadStation(CFieldCursor fields, ComtradeConfig& config) {
    config.station = fields.Next();
    config.deviceId = fields.NextInt();
    // A line without a year gives 0, so Is1997 is false and the older layout holds for the lines
    // that follow.
    config.revisionYear = fields.NextInt();
}

/// A factor that the line gives must be one whole finite number: "nan", a word, "0x10" or "1.5abc" would read as 0 or
/// in part and draw values that are not in the record. An offset that is left out or empty gives 0, as many writers
/// leave it; a factor `a` left out would draw every sample of its channel at the offset, and is refused. Control
/// characters around a field are dropped, as the record library drops them.
double ScalingField(CFieldCursor& fields, bool isOffset) {
    // Asked before Next, which moves the cursor on; afterwards the answer would concern the
    // following field.
    const bool isGiven = fields.HasNext();
    const std::string_view field = fields.Next();
    if (isOffset && !isGiven)
        return 0;
    const std::optional<double> value = isOffset ? ScaleOffsetOf(field) : ScaleFactorOf(field);
    Require(value.has_value());
    return *value;
}

ComtradeConfig::AnalogChannel ReadAnalogChannel(CFieldCursor fields) {
    ComtradeConfig::AnalogChannel channel;
    // The channel's own number is skipped: its place in the file decides its index.
    fields.Next();
    channel.id = fields.Next();
    channel.phase = fields.Next();
    channel.circuit = fields.Next();
    channel.unit = fields.Next();
    channel.a = ScalingField(fields, false);
    channel.b = ScalingField(fields, true);
    Require(ReadableScale(channel.a, channel.b));
    channel.skew = fields.NextDouble();
    channel.min = fields.NextInt();
    channel.max = fields.NextInt();
    channel.primary = fields.NextDouble();
    channel.secondary = fields.NextDouble();
    channel.scaling = fields.Next();
    return channel;
}

ComtradeConfig::BinaryChannel ReadBinaryChannel(CFieldCursor fields, bool is1997) {
    ComtradeConfig::BinaryChannel channel;
    fields.Next();
    channel.id = fields.Next();
    // The older layout has no phase and circuit: "3,TRIP,0" there, "3,TRIP,B,TEST,0" here. Reading
    // the wrong one would take the phase for the normal state.
    if (is1997) {
        channel.phase = fields.Next();
        channel.circuit = fields.Next();
    }
    channel.normalState = fields.NextInt();
    return channel;
}

void ReadChannels(CLineCursor& lines, ComtradeConfig& config) {
    CFieldCursor counts(lines.Next());
    const int total = counts.NextInt();
    int analog = 0;
    int binary = 0;
    // The letter decides, not the position: "10,6A,4D" and "10,4D,6A" both give 6 analog and 4
    // binary channels. If both fields name the same kind, as in "8,4A,4A", the second overwrites
    // the first, and the total of 8 no longer matches 4.
    for (int i = 0; i < 2; ++i) {
        const std::string count = ToUpper(TrimField(counts.Next()));
        (count.ends_with('A') ? analog : binary) = ParseInt(count);
    }
    // Bounding each count first keeps the sum in the next check far from overflow.
    Require(analog >= 0 && analog <= kMaxAnalogChannels && binary >= 0 && binary <= SHRT_MAX);
    Require(total == analog + binary && total <= SHRT_MAX);

    for (int i = 0; i < analog; ++i)
        config.analog.push_back(ReadAnalogChannel(CountedLine(lines)));
    for (int i = 0; i < binary; ++i)
        config.binary.push_back(ReadBinaryChannel(CountedLine(lines), config.Is1997()));
}

ComtradeConfig::Rate ReadRate(CFieldCursor fields) {
    // Braces evaluate from left to right, so the frequency is taken before the end sample. In a
    // plain function call the order of the two reads would be unspecified.
    return {fields.NextDouble(), fields.NextInt()};
}

void ReadRates(CLineCursor& lines, ComtradeConfig& config) {
    const int count = ParseInt(lines.Next());
    // The limit on the count is tested before the product, which therefore fits an int. With 1000
    // analog channels, 262 rates pass and 263 are refused.
    Require(count >= 0 && count <= kMaxRates && count * CountOf(config.analog) <= kMaxSignalParts);
    for (int i = 0; i < count; ++i) {
        const ComtradeConfig::Rate rate = ReadRate(CountedLine(lines));
        // sampleCount still holds the end of the previous rate here, so ends may repeat but never
        // fall, and the first may not be negative. The frequency must be above 0 because
        // SectionEnds divides by it.
        Require(rate.hertz > 0 && rate.endSample >= config.sampleCount);
        config.rates.push_back(rate);
        config.sampleCount = rate.endSample;
    }
    // A count of 0 is still followed by one line: "0, 5000" declares 5000 samples, and no rate is
    // stored.
    if (count == 0)
        config.sampleCount = ReadRate(CFieldCursor(lines.Next())).endSample;
}

void ReadTimesAndForm(CLineCursor& lines, ComtradeConfig& config) {
    config.startTime = lines.Next();
    config.triggerTime = lines.Next();
    // Everything that does not begin with ASCII, in either case, is taken as binary, an empty line
    // included.
    config.binaryData = !ToUpper(lines.Next()).starts_with("ASCII");
    if (const std::string_view multiplier = lines.Next(); config.Is1997()) {
        const std::optional<double> value = TimeMultiplierOf(CFieldCursor(multiplier).Next());
        Require(value.has_value());
        config.timeMultiplier = *value;
    }
    // Checked last, as the offset needs both times and the section ends need the rates as well. A
    // positive but tiny rate such as 1e-308 passes ReadRates and is caught here, because 1000 /
    // 1e-308 is infinite.
    Require(std::isfinite(config.TriggerOffset()));
    Require(std::ranges::all_of(config.SectionEnds(), [](double end) { return std::isfinite(end); }));
}

// A comma left in a name would push each later field of the line one place on, and a line break
// would do the same to the lines.
std::string TextField(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == ',' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string NumberField(double value) {
    return FormatFixed(value, kDefaultDecimals);
}

using Fields = std::vector<std::string>;

void AppendLine(std::string& text, const Fields& fields) {
    // Comparing addresses finds the first field, the one without a comma before it. An empty field
    // still gets its comma, so the fields behind it keep their places.
    for (const std::string& field : fields)
        text.append(&field == fields.data() ? "" : ",").append(field);
    text += "\r\n";
}

Fields StationFields(const ComtradeConfig& config) {
    Fields fields = {TextField(config.station), std::to_string(config.deviceId)};
    if (config.Is1997())
        fields.push_back(std::to_string(config.revisionYear));
    return fields;
}

Fields ChannelFields(int number, const ComtradeConfig::AnalogChannel& channel, bool is1997) {
    // The exporter picks raw values by the numbers that FactorText and OffsetText yield. Another
    // format for these two fields would make the samples read back shifted.
    Fields fields = {std::to_string(number),           TextField(channel.id),     TextField(channel.phase),
                     TextField(channel.circuit),       TextField(channel.unit),   FactorText(channel.a),
                     OffsetText(channel.b, channel.a), NumberField(channel.skew), std::to_string(channel.min),
                     std::to_string(channel.max)};
    if (is1997)
        fields.insert(fields.end(), {NumberField(channel.primary), NumberField(channel.secondary), channel.scaling});
    return fields;
}

Fields ChannelFields(int number, const ComtradeConfig::BinaryChannel& channel, bool is1997) {
    Fields fields = {std::to_string(number), TextField(channel.id)};
    if (is1997)
        fields.insert(fields.end(), {TextField(channel.phase), TextField(channel.circuit)});
    fields.push_back(std::to_string(channel.normalState));
    return fields;
}

}  // namespace

std::string FactorText(double a) {
    constexpr int kSmallestFixedExponent = -5;
    constexpr int kLargestFixedExponent = 9;
    if (a == 0 || !std::isfinite(a))
        return FormatGeneral(a);
    // The decimal exponent sets the decimals that make nine significant digits: 0.0125 has
    // exponent -2 and gets 10, as "0.0125000000"; 250 has exponent 2 and gets 6. Zero and infinity
    // have no usable logarithm and have left above.
    const int exponent = Saturate(std::floor(std::log10(std::abs(a))));
    if (exponent < kSmallestFixedExponent || exponent > kLargestFixedExponent)
        return FormatScientific(a, kFactorDigits - 1);
    return FormatFixed(a, kFactorDigits - 1 - exponent);
}

std::string OffsetText(double b, double a) {
    constexpr int kMostFixedDecimals = 15;
    constexpr double kLargestFixed = 1e15;
    constexpr int kAllDigits = 17;
    if (b == 0 || !std::isfinite(b))
        return FormatGeneral(b);
    // The decimals follow the size of the factor, not of the offset: beside a = 0.0125 the offset
    // gets 10 decimals, however large it is itself.
    const int decimals = a == 0 || !std::isfinite(a)
                             ? kDefaultDecimals
                             : kFactorDigits - 1 - Saturate(std::floor(std::log10(std::abs(a))));
    // A factor such as 2e-8 would ask for 16 decimals. The exponent form has 17 significant digits
    // instead, enough to read back the same double.
    if (decimals > kMostFixedDecimals || !(std::abs(b) < kLargestFixed))
        return FormatScientific(b, kAllDigits - 1);
    return FormatFixed(b, std::max(decimals, 0));
}

int ComtradeConfig::MissingCode() const {
    // The binary code of the 1997 layout is returned as 32768, not as -32768, so it must be
    // compared with the unsigned 16 bits of a sample.
    if (binaryData)
        return Is1997() ? 0x8000 : 0xFFFF;
    return Is1997() ? 99999 : 999999;
}

double ComtradeConfig::TriggerOffset() const {
    constexpr double kMicrosecondsPerHour = 3600e6;
    const double start = MicrosecondsInHour(startTime);
    const double trigger = MicrosecondsInHour(triggerTime);
    // A trigger that seems to precede the start lies in the next hour: from 59:59.9 to 00:00.1 the
    // difference is 3600.1 - 3599.9 s, which gives 200 ms.
    return ((trigger < start ? trigger + kMicrosecondsPerHour : trigger) - start) / 1000;
}

std::vector<double> ComtradeConfig::SectionEnds() const {
    std::vector<double> ends;
    // The axis has its 0 at the trigger, so the first sample lies at minus the offset. With an
    // offset of 20 ms, 1000 Hz up to sample 100 takes 99 steps of 1 ms and ends at 79; 500 Hz up
    // to sample 150 adds 50 steps of 2 ms and ends at 179.
    double end = -TriggerOffset();
    int previousSample = 0;
    for (const Rate& rate : rates) {
        // The first sample lies at the start, and each one after it a step of its own section's rate further on.
        const int steps = rate.endSample - previousSample - (previousSample == 0 && rate.endSample > 0 ? 1 : 0);
        end += 1000 / rate.hertz * steps;
        // While this stays 0, as after a rate that ends at sample 0, the first sample is still to
        // come and the next section leaves out its step.
        previousSample = rate.endSample;
        ends.push_back(end);
    }
    return ends;
}

std::optional<ComtradeConfig> ReadCFG(std::string_view text) {
    try {
        ComtradeConfig config;
        CLineCursor lines(UpToEndMark(text));
        ReadStation(CFieldCursor(lines.Next()), config);
        ReadChannels(lines, config);
        config.lineFrequency = ParseInt(lines.Next());
        ReadRates(lines, config);
        ReadTimesAndForm(lines, config);
        return config;
    } catch (const CFormatError&) {
        return std::nullopt;
    }
}

std::string WriteCFG(const ComtradeConfig& config) {
    const int analog = CountOf(config.analog);
    const int binary = CountOf(config.binary);
    std::string text;
    AppendLine(text, StationFields(config));
    AppendLine(text, {Printf("%d,%dA,%dD", analog + binary, analog, binary)});
    for (int i = 0; i < analog; ++i)
        AppendLine(text, ChannelFields(i + 1, config.analog[i], config.Is1997()));
    for (int i = 0; i < binary; ++i)
        AppendLine(text, ChannelFields(i + 1, config.binary[i], config.Is1997()));

    AppendLine(text, {NumberField(config.lineFrequency)});
    AppendLine(text, {std::to_string(config.rates.size())});
    for (const ComtradeConfig::Rate& rate : config.rates)
        AppendLine(text, {NumberField(rate.hertz), std::to_string(rate.endSample)});
    // The line that ReadRates expects after a count of 0; without it the start time would be read
    // as the sample count.
    if (config.rates.empty())
        AppendLine(text, {Printf("0, %d", config.sampleCount)});

    // The times go out as they are: TextField would blank the comma between date and time.
    AppendLine(text, {config.startTime});
    AppendLine(text, {config.triggerTime});
    AppendLine(text, {config.binaryData ? "BINARY" : "ASCII"});
    if (config.Is1997())
        AppendLine(text, {config.timeMultiplier == 1 ? "1.0" : FormatGeneral(config.timeMultiplier)});
    return text;
}

std::string ReadHDR(std::string_view text) {
    std::string header;
    for (CLineCursor lines(text); !lines.AtEnd();)
        header.append(lines.Next()).append("\r\n");
    return header;
}

/*
 * Writes a sample record in the binary device format, part after part: descriptions, header,
 * events, channels and trigger. The events are listed before the header is written, because the
 * header states their number. Channels go out as raw 16-bit samples or as a bit stream from
 * CompressDcfSamples, which predicts each sample and has WriteResidual code the error in few bits.
 * What does not fit the format's fields ends in an exception, not in a shortened file.
 */
#include "samples/DcfWriter.h"

#include <array>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/base/ByteWriter.h"
#include "platform/base/Numeric.h"

namespace {

enum Tag { kDescriptions = 1, kEndOfDescriptions = 2, kHeader = 3, kRawSamples = 7, kTrigger = 8, kCompressed = 9 };

constexpr int kLastDescription = 0xFFFF;
constexpr int kMaxHistoryLength = 1023;
constexpr unsigned kFullWidth = 16;

/// Writes bits from the low end of each byte, and doubles every byte FF.
class CBitWriter {
public:
    // Between calls fewer than 8 bits are pending. The widest write here has 17 bits, so at most
    // 24 are held and the 32-bit buffer does not overflow.
    void Write(unsigned bits, unsigned width) {
        m_bits |= (bits & ((1u << width) - 1)) << m_count;
        for (m_count += width; m_count >= 8; m_count -= 8, m_bits >>= 8)
            m_block.append((m_bits & 0xFF) == 0xFF ? 2 : 1, static_cast<char>(m_bits));
    }

    // Fills the last byte up with zero bits, none if it is already complete. Since FF within the
    // data is doubled, FF followed by 00 can only be the end.
    std::string Finish() {
        Write(0, (8 - m_count) % 8);
        return m_block + '\xFF' + '\0';
    }

private:
    std::string m_block;
    unsigned m_bits = 0;
    unsigned m_count = 0;
};

/// Returns the width that the residual counts with for the next two.
unsigned WriteResidual(CBitWriter& bits, int residual, unsigned expectedWidth) {
    const auto magnitude = static_cast<unsigned>(std::abs(residual));
    // The class is what remains of the magnitude above the expected width; the bits below it are
    // written as they are.
    const unsigned sampleClass = std::min(magnitude >> expectedWidth, kFullWidth);
    // Class 16 is an escape that keeps the prefix short: the magnitude follows whole, in 16 bits.
    // At width 2 a residual of 100 would have class 25 and takes this way.
    const unsigned width = sampleClass == kFullWidth ? kFullWidth : expectedWidth;
    // As the low bits go first, this gives as many zeros as the class and then a one. For -13 at
    // width 2 the class is 3: 0001, the sign, then the two low bits of 13, which are 01. A reader
    // gets 3 * 4 + 1 = 13.
    bits.Write(1u << sampleClass, sampleClass + 1);
    // At width 0 and class 0 the residual is 0, and the single prefix bit says it all.
    if (width > 0 || sampleClass > 0) {
        bits.Write(residual < 0, 1);
        bits.Write(magnitude, width);
    }
    return sampleClass == kFullWidth ? kFullWidth : static_cast<unsigned>(std::bit_width(magnitude));
}

template <class Field>
Field Fitting(std::integral auto value) {
    if (!std::in_range<Field>(value))
        throw std::invalid_argument("the record is too large for the device format");
    return static_cast<Field>(value);
}

// The member order is the sort order: by sample first, then by channel, which is how the events
// appear in the file.
struct Event {
    int sample;
    std::size_t channel;
    bool on;

    auto operator<=>(const Event&) const = default;  // NOLINT(modernize-use-nullptr): misreads the 0 in a <=> b < 0
};

std::set<Event> ListEvents(const SampleRecord& record) {
    std::set<Event> events;
    for (std::size_t k = 0; k < record.binary.size(); ++k) {
        const std::vector<int>& changes = record.binary[k].changes;
        // The state at the start. A change at sample 0 gives an equal event, which the set keeps
        // once. Changes at 0 and 5 in ten samples thus give three events: on at 0, off at 5, off
        // at 9.
        events.insert({0, k + 1, !changes.empty() && changes.front() == 0});
        for (std::size_t change = 0; change < changes.size(); ++change)
            events.insert({changes[change], k + 1, change % 2 == 0});
        events.insert({record.SampleCount() - 1, k + 1, changes.size() % 2 != 0});
    }
    return events;
}

void WriteDescriptions(CByteWriter& out, const SampleRecord& record) {
    out.Write<std::uint16_t>(kDescriptions);
    for (std::size_t k = 0; k < record.binary.size(); ++k) {
        out.Write<std::uint16_t>(k + 1);
        out.WriteBytes(record.binary[k].name + '\0');
    }
    out.Write<std::uint16_t>(kLastDescription, kEndOfDescriptions);
}

void WriteClock(CByteWriter& out, const SampleClock& clock) {
    const CivilTime& civil = clock.civil;
    // Seconds and milliseconds share one field: 53 s and 589 ms give 53589. The largest value,
    // 59999, fits 16 bits.
    out.Write<std::uint16_t>(civil.second * 1000 + clock.microsecond / 1000);
    out.Write<std::uint8_t>(civil.minute, civil.hour, civil.day, civil.month, civil.year % 100);
}

void WriteHeader(CByteWriter& out, const SampleRecord& record, std::size_t eventCount, int multiplier) {
    const int rate = record.sections.front().rate;
    const int interval = 1'000'000 / rate / multiplier;
    // Multiplying back exposes any remainder of the divisions: 1000 Hz gives 1000 microseconds and
    // passes, 3000 Hz gives 333 and only 999000, and throws.
    if (record.sections.size() != 1 || interval * multiplier * rate != 1'000'000)
        throw std::invalid_argument("the device format needs one sample interval of whole microseconds");

    out.Write<std::uint16_t>(kHeader, 0, 0);
    WriteClock(out, record.start);
    out.Write<std::uint8_t>(Fitting<std::uint8_t>(record.analog.size()));
    out.Write<std::uint16_t>(0, 0, Fitting<std::uint16_t>(eventCount), Fitting<std::uint16_t>(record.SampleCount()));
    out.Write<std::uint32_t>(multiplier);
    out.Write<std::uint16_t>(Fitting<std::uint16_t>(interval), 0, 0);
}

void WriteChannel(CByteWriter& out, const SampleAnalog& channel, int samplesPerPeriod, bool compressed) {
    out.WriteZeros(5);
    out.Write<std::uint8_t>(channel.typeCode);
    // The last number is the reciprocal of the value at 32768 counts: a step of 1/1024 gives 1/32.
    out.Write<float>(channel.primary, channel.secondary, 1 / (channel.step * 32768));
    out.Write<std::uint16_t>(compressed ? kCompressed : kRawSamples, 0);
    if (compressed) {
        const std::string block =
            CompressDcfSamples(channel.raw, std::clamp(samplesPerPeriod, 1, kMaxHistoryLength), true);
        // Called for its check alone: a block of more than 65535 bytes throws.
        Fitting<std::uint16_t>(block.size());
        out.WriteBytes(block);
        return;
    }
    for (const std::int16_t raw : channel.raw)
        out.Write<std::int16_t>(raw);
}

}  // namespace

std::string WriteDcf(const SampleRecord& record, const DcfForm& form) {
    std::string file;
    CByteWriter out(file, form.order);
    if (form.descriptions)
        WriteDescriptions(out, record);

    const std::set<Event> events = ListEvents(record);
    WriteHeader(out, record, events.size(), form.timeMultiplier);
    for (const Event& event : events) {
        out.Write<std::uint16_t>(event.sample, event.channel);
        out.Write<std::uint8_t>(event.on ? 2 : 1);
        // Pads the five bytes to eight in little-endian files and to six in big-endian ones.
        out.WriteZeros(form.order == std::endian::little ? 3 : 1);
    }
    for (const SampleAnalog& channel : record.analog)
        WriteChannel(out, channel, record.sections.front().rate / 50, form.compressed);

    out.Write<std::uint16_t>(form.triggerRecord ? kTrigger : 0, 0);
    if (form.triggerRecord) {
        const SampleClock trigger = record.Trigger();
        // The clock that follows holds whole milliseconds, so the microseconds left over are
        // stored here.
        out.Write<std::uint16_t>(record.triggerSample, trigger.microsecond % 1000);
        WriteClock(out, trigger);
    }
    return file;
}

std::string CompressDcfSamples(std::span<const std::int16_t> samples, int historyLength, bool differential) {
    CBitWriter bits;
    bits.Write(1, 3);  // version
    bits.Write(differential, 1);
    bits.Write(historyLength, 12);

    // The mean of the last two widths is the expected one. Starting at 16 lets the first sample be
    // written in full.
    std::array<unsigned, 2> widths = {kFullWidth, kFullWidth};
    int runningSum = 0;
    for (int i = 0; i < CountOf(samples); ++i) {
        // Looks back a whole history where there is one, and to the previous sample until then.
        // WriteChannel passes the samples of one 50 Hz period, so a steady wave nearly cancels
        // out.
        const int prediction = i == 0 ? 0 : samples[i >= historyLength ? i - historyLength : i - 1];
        const int difference = samples[i] - prediction;
        // The cast wraps modulo 65536 and loses nothing, as a reader adds in 16 bits too. A jump
        // from -30000 to 30000 is 60000, kept as -5536, and leads back to 30000.
        const auto residual = static_cast<std::int16_t>(difference - runningSum);
        widths[i % 2] = WriteResidual(bits, residual, (widths[0] + widths[1]) / 2);
        // Holds the last difference, so that the next residual is the change of the difference.
        // With a history of 1, the samples 10, 20, 30 leave 10, 0, 0.
        if (differential)
            runningSum = difference;
    }
    return bits.Finish();
}

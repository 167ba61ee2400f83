/*
 * Turns the sample times of a header and the values of its signals into data records, as text
 * lines or as fixed-size binary records. The constructor sorts the signals into analog channels
 * and digital state tracks and settles the time unit. Each writing method then walks the sample
 * times once, converting analog values per sample. UpdateStates refreshes the shared digital
 * states and reports whether they may have changed, so both methods reuse the encoded states
 * between changes.
 */
#include "record/comtrade/SampleWriter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "record/comtrade/BinaryLayout.h"
#include "record/comtrade/TimeStamps.h"

namespace {

/// A comma, a sign and ten digits.
constexpr std::size_t kLongestField = 12;

/// Writes the number with at least so many digits, and returns its end.
char* PutNumber(char* out, std::int32_t number, int digits) {
    // The sign is written in any case, but the position moves past it for negative numbers alone;
    // otherwise the first digit overwrites it. The number -42 with 5 digits becomes "-00042".
    constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
    *out = '-';
    out += number < 0;
    // Widening to 64 bits first lets the lowest 32-bit value, which has no positive counterpart in
    // 32 bits, be negated.
    auto magnitude = static_cast<std::uint32_t>(std::abs(std::int64_t{number}));
    while (digits < CountOf(kPowersOfTen) && magnitude >= kPowersOfTen[digits])
        ++digits;
    // Digits are filled from the right, which also produces the leading zeros.
    for (char* digit = out + digits; digit != out; magnitude /= 10)
        *--digit = static_cast<char>('0' + magnitude % 10);
    return out + digits;
}

/// The marker of a missing sample. In BINARY data of 1991 only unsigned channels, as SaveComtrade makes them, have one.
std::int32_t MissingRaw(bool is1997, bool isAscii) {
    if (isAscii)
        return is1997 ? 99999 : 999999;
    return is1997 ? -0x8000 : 0xFFFF;
}

}  // namespace

// Times and analog values are held as spans, so the header and the signals must outlive the
// writer. Signals of the State type are left out of the data.
CSampleWriter::CSampleWriter(const CComtradeHeader& header, std::span<CSignalData* const> signals)
    : m_times(header.m_SampleTimes),
      m_is1997(header.IsRevision1997()),
      m_ticksPerSecond(1e6 / SavedTimeMultiplier(header)),
      m_stampOrigin(StampOrigin(header)) {
    const bool isAscii = header.m_FileType == ComtradeFileType::Ascii;
    for (const CSignalData* signal : signals) {
        const CChannelInfo& info = signal->GetChannelInfo();
        if (IsAnalog(signal->GetValueType()))
            m_analog.push_back({signal->Values(), info.factorA, info.offsetB, MissingRaw(m_is1997, isAscii)});
        else if (signal->GetValueType() != ValueType::State)
            m_digital.emplace_back(*signal);
    }
    // New stretches are empty, from 0 until 0, so the first sample looks up every channel.
    m_states.resize(m_digital.size());
}

void CSampleWriter::WriteAscii(CFileWriter& file) {
    // The comma-free sample number and the stamp take two fields. The line is sized once for the
    // longest fields, since PutNumber checks no bounds.
    std::string line((2 + m_analog.size()) * kLongestField, '\0');
    std::string states;
    for (std::size_t sample = 0; sample < m_times.size(); ++sample) {
        char* out = PutNumber(line.data(), Saturate(sample + 1), 10);
        *out++ = ',';
        out = PutNumber(out, Stamp(sample), 10);
        for (const AnalogChannel& channel : m_analog) {
            const std::int32_t raw = channel.Raw(sample);
            *out++ = ',';
            // A space stands where a negative number has its sign, so the field still fits
            // kLongestField.
            if (!m_is1997 && raw >= 0)
                *out++ = ' ';
            out = PutNumber(out, raw, m_is1997 ? 8 : 5);
        }
        // The cached text includes the line ending. The first call returns true, as the initial
        // stretch is empty, so even a record without digital channels gets its line ends.
        if (UpdateStates(sample))
            states = StatesAsText() + "\r\n";
        file.Write({line.data(), out});
        file.Write(states);
    }
}

void CSampleWriter::WriteBinary(CFileWriter& file) {
    const BinaryLayout layout{m_analog.size(), m_digital.size()};
    // The buffer is reused for all samples, so state words stay in place until UpdateStates
    // returns true.
    std::string record(layout.RecordSize(), '\0');
    char* const fields = record.data();
    for (std::size_t sample = 0; sample < m_times.size(); ++sample) {
        StoreField(fields + BinaryLayout::kNumberOffset, Saturate<std::int32_t>(sample + 1));
        StoreField(fields + BinaryLayout::kStampOffset, Stamp(sample));
        std::size_t index = 0;
        // The cast keeps the low 16 bits: -1 is stored as 0xFFFF, and the marker -0x8000 as
        // 0x8000.
        for (const AnalogChannel& channel : m_analog)
            StoreField(fields + layout.AnalogOffset(index++), static_cast<std::uint16_t>(channel.Raw(sample)));
        if (UpdateStates(sample)) {
            std::size_t word = 0;
            for (const std::uint16_t states : StatesAsWords())
                StoreField(fields + layout.StateOffset(word++), states);
        }
        file.Write(record);
    }
}

std::int32_t CSampleWriter::Stamp(std::size_t sample) const {
    // With a multiplier of 10 there are 100000 ticks per second, so a sample 0.5 s after the
    // origin gets the stamp 50000.
    return RoundToInt<std::int32_t>((m_times[sample] - m_stampOrigin) * m_ticksPerSecond);
}

/// Brings the states to the sample. False when they are known to be those of the sample before.
bool CSampleWriter::UpdateStates(std::size_t sample) {
    const double time = m_times[sample];
    if (time >= m_statesFrom && time < m_statesUntil)
        return false;
    // Starting from all of time, the loop intersects the stretches of the channels: [1, 5) and [3,
    // 9) leave [3, 5).
    m_statesUntil = std::numeric_limits<double>::infinity();
    m_statesFrom = -m_statesUntil;
    for (std::size_t channel = 0; channel < m_digital.size(); ++channel) {
        CStateTrack::Stretch& stretch = m_states[channel];
        // A channel whose stretch still covers the time keeps it and needs no search.
        if (time < stretch.from || time >= stretch.until)
            stretch = m_digital[channel].At(time);
        m_statesFrom = std::max(m_statesFrom, stretch.from);
        m_statesUntil = std::min(m_statesUntil, stretch.until);
    }
    return true;
}

std::string CSampleWriter::StatesAsText() const {
    std::string text;
    for (const CStateTrack::Stretch& stretch : m_states) {
        char field[kLongestField] = {','};
        text.append(field, PutNumber(field + 1, stretch.state, 1));
    }
    return text;
}

std::vector<std::uint16_t> CSampleWriter::StatesAsWords() const {
    constexpr std::size_t kBits = BinaryLayout::kStatesPerWord;
    std::vector<std::uint16_t> words(BinaryLayout{m_analog.size(), m_states.size()}.StateWords());
    for (std::size_t channel = 0; channel < m_states.size(); ++channel) {
        // Any nonzero state sets the bit, lowest bit first. With 16 states per word, channel 17 is
        // bit 1 of word 1.
        if (m_states[channel].state != 0)
            words[channel / kBits] |= static_cast<std::uint16_t>(1 << channel % kBits);
    }
    return words;
}

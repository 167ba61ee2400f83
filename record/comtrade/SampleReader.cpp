/*
 * Turns the data of a COMTRADE set, ASCII or binary, into sample times, analog values and digital
 * state changes. Both forms of Read reserve memory, pass the data through ReadPiece and let Finish
 * decide on success. For each sample the clock comes first: it checks the order and enters the
 * time in the header, and the values and states then rely on that time being there. Two flags
 * carry the outcome from piece to piece: m_hasEnded stops the reading, and m_isSound tells whether
 * what was read last can stand.
 */
#include "record/comtrade/SampleReader.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Files.h"

namespace {

// Repeats the signal's current state at the given time, so a caller with a new state must set it
// first.
void AddPoint(CSignalData& signal, double time) {
    signal.SetData(time, ValueType::Binary, CPacketBinary(Saturate<std::int16_t>(signal.GetLastBinaryState())));
}

/// A digital channel keeps only its changes.
void SetState(CSignalData& signal, double time, int state) {
    if (state == signal.GetLastBinaryState())
        return;
    signal.SetLastBinaryState(state);
    AddPoint(signal, time);
}

}  // namespace

// The header must have rate sections, since the clock reads the first rate and clears the old
// sample times here. The layout must be initialised before the digital channels and state words,
// which are sized from it.
CSampleReader::CSampleReader(CRecordBase& record, BlankLines blankLines, SurplusRecords surplus)
    : m_record(record),
      m_header(record.GetHeader()),
      m_blankLines(blankLines),
      m_surplus(surplus),
      m_clock(m_header),
      m_layout{static_cast<std::size_t>(m_header.m_AnalogChannels),
               static_cast<std::size_t>(m_header.m_DigitalChannels)},
      m_digital(record.Signals().subspan(m_layout.analogChannels, m_layout.digitalChannels)),
      m_stateWords(m_layout.StateWords()) {
    for (const auto& signal : record.Signals().first(m_layout.analogChannels)) {
        CPacketPointer arrays;
        signal->GetDataPointer(arrays);
        arrays.values->clear();
        const CChannelInfo& info = signal->GetChannelInfo();
        // The sign of the configured minimum tells how raw values are read: below 0 they are
        // signed, otherwise unsigned. The pointer leads into the signal's own array, so the
        // signals must outlive the reader.
        m_analog.push_back({arrays.values, info.factorA, info.offsetB, info.minimum < 0});
    }
}

bool CSampleReader::Read(Bytes data) {
    Reserve(data.size());
    ReadPiece(data, true);
    return Finish();
}

bool CSampleReader::Read(CFileReader& file) {
    Reserve(file.ExpectedSize());
    std::size_t unused = 0;
    do {
        const auto piece = file.ReadPiece(unused);
        if (!piece)
            return false;
        // A line or record cut off at the end of a piece is left over and has to come again with
        // the next one. With records of 20 bytes, a piece of 1010 bytes leaves 10 unused.
        unused = piece->size() - ReadPiece(AsBytes(*piece), file.AtEnd());
    } while (!file.AtEnd() && !m_hasEnded);
    return Finish();
}

// The end samples are indices from 0, so 799 announces 800 samples; 64 bits keep the sum from
// overflowing.
std::size_t CSampleReader::AnnouncedSamples() const {
    return Saturate<std::size_t>(std::int64_t{m_header.m_EndSamples.back()} + 1);
}

void CSampleReader::Reserve(std::size_t dataSize) {
    // An ASCII field takes at least two bytes.
    const std::size_t shortestSample = m_header.m_FileType == ComtradeFileType::Ascii
                                           ? 2 * (2 + m_analog.size() + m_digital.size())
                                           : m_layout.RecordSize();
    // The announced count alone is not relied on, as a small file may claim billions. For 1000
    // bytes of ASCII with three analog channels a sample takes at least 10 bytes, so at most 101
    // are reserved.
    const std::size_t samples = std::min(AnnouncedSamples(), dataSize / shortestSample + 1);
    m_header.m_SampleTimes.reserve(samples);
    for (const AnalogChannel& channel : m_analog)
        channel.values->reserve(samples);
}

/// Reads the whole lines or records, and returns their size.
std::size_t CSampleReader::ReadPiece(Bytes piece, bool isLast) {
    if (m_header.m_FileType == ComtradeFileType::Ascii) {
        // The last line of the file may lack its line end, so the last piece is taken whole.
        const std::size_t size = isLast ? piece.size() : WholeLinesLength(AsText(piece));
        ReadAscii(AsText(piece.first(size)));
        return size;
    }
    // An incomplete record at the end of the data is left out.
    const std::size_t size = piece.size() - piece.size() % m_layout.RecordSize();
    ReadBinary(piece.first(size));
    return size;
}

void CSampleReader::ReadAscii(std::string_view lines) {
    // Short lines are filled up with missing values, but they must not blow a small file up.
    constexpr std::size_t kFreeValues = 65536;
    m_bytesSeen += lines.size();
    // With four analog channels and 100 bytes seen, up to 16409 samples are accepted. The bytes
    // add up over the pieces, so the limit grows with the file.
    const std::size_t mostSamples = (m_bytesSeen + kFreeValues) / std::max<std::size_t>(m_analog.size(), 1);

    CAsciiScanner scanner(lines, m_blankLines);
    while (!m_hasEnded && scanner.NextLine()) {
        if (!scanner.HasField()) {
            // A line without fields ends the data but leaves m_isSound as the line before it set
            // it.
            m_hasEnded = true;
        } else if (!scanner.IsAtInteger() && !scanner.IsAtLeftOutField()) {
            // Other text, such as an end-of-file mark.
            m_hasEnded = true;
            m_isSound = true;
        } else {
            // The number has to be taken before the stamp, as the scanner moves on with each
            // field. The clock is asked last, so that a line refused for another reason enters no
            // time.
            const double number = scanner.TakeNumber();
            // Without rates, a stamp that is left out has no time, and the data cannot go on.
            m_hasEnded = SampleCount() >= mostSamples || !scanner.HasField() ||
                         !m_clock.AddSample(SampleNumber(number), scanner.TakeStamp());
            // A short line does not stop the reading, and the next sample sets the flag anew. Only
            // when the data ends with it does Finish fail.
            m_isSound = !m_hasEnded && ReadAsciiValues(scanner);
        }
        m_hasEnded = m_hasEnded || scanner.HasMetEndMark();
    }
}

std::optional<std::int32_t> CSampleReader::SampleNumber(double field) {
    return std::isnan(field) ? std::nullopt : std::optional(Saturate<std::int32_t>(field));
}

/// False when the line ends early. A value left out, the marker or no number is a missing sample; a state left out
/// is the one before.
bool CSampleReader::ReadAsciiValues(CAsciiScanner scanner) {
    const double missing = m_header.IsRevision1997() ? 99999 : 999999;
    bool isComplete = true;
    // Each channel gets a value even when the line has run out, so that the arrays stay as long as
    // the list of times.
    for (const AnalogChannel& channel : m_analog) {
        isComplete = scanner.HasField();
        const double raw = isComplete ? scanner.TakeNumber() : missing;
        channel.values->push_back(raw == missing ? kMissingValue : raw * channel.factor + channel.offset);
    }

    // When the states read exactly as in the last complete line, none has changed and parsing them
    // can be skipped.
    const std::string_view stateText = scanner.RestOfLine();
    if (!stateText.empty() && stateText == m_stateText)
        return true;
    // Forgotten until all states of this line are read. Otherwise a line that ends early would
    // leave a text that no longer matches the states of the signals.
    m_stateText.clear();
    for (const auto& signal : m_digital) {
        if (!scanner.HasField())
            return false;
        if (const double state = scanner.TakeNumber(); !std::isnan(state))
            SetState(*signal, m_header.m_SampleTimes.back(), Saturate(state));
    }
    m_stateText = stateText;
    return isComplete;
}

void CSampleReader::ReadBinary(Bytes records) {
    const std::size_t recordSize = m_layout.RecordSize();
    std::size_t count = records.size() / recordSize;
    // With fixed rates, records beyond the last end sample belong to no section. In this case no
    // call goes past the announced count, so the subtraction cannot wrap below 0.
    if (!m_header.m_TimestampMode || m_surplus == SurplusRecords::Ignore)
        count = std::min(count, AnnouncedSamples() - SampleCount());

    // Channel by channel, over blocks that stay in the cache.
    constexpr std::size_t kBlockRecords = 512;
    for (std::size_t first = 0; first < count; first += kBlockRecords) {
        const Bytes block = records.subspan(first * recordSize, std::min(kBlockRecords, count - first) * recordSize);
        // The times of the block come first: ReadBinaryValues sizes its arrays by the sample
        // count, and ReadBinaryStates takes the last times. If a record is refused, the block's
        // values are not read, and the arrays no longer match the times; m_isSound then makes
        // Finish fail.
        m_isSound = ReadBinaryTimes(block);
        m_hasEnded = !m_isSound;
        if (m_hasEnded)
            return;
        for (std::size_t channel = 0; channel < m_analog.size(); ++channel)
            ReadBinaryValues(block, channel);
        for (std::size_t word = 0; word < m_stateWords.size(); ++word)
            ReadBinaryStates(block, word);
    }
}

bool CSampleReader::ReadBinaryTimes(Bytes block) {
    for (std::size_t offset = 0; offset < block.size(); offset += m_layout.RecordSize()) {
        const std::uint8_t* record = block.data() + offset;
        if (!m_clock.AddSample(LoadField<std::int32_t>(record + BinaryLayout::kNumberOffset),
                               LoadField<std::int32_t>(record + BinaryLayout::kStampOffset)))
            return false;
    }
    return true;
}

void CSampleReader::ReadBinaryValues(Bytes block, std::size_t channel) {
    const AnalogChannel& analog = m_analog[channel];
    const bool isSigned = analog.isSigned;
    const double factor = analog.factor;
    const double offset = analog.offset;
    // The times of this block are already entered, so growing the array to the sample count adds
    // one place per record, and the span covers just those.
    const std::size_t first = analog.values->size();
    analog.values->resize(SampleCount());
    const std::span<double> values = std::span(*analog.values).subspan(first);

    // The revision of 1991 marks missing samples in unsigned channels only: in a signed one, 0xFFFF is -1.
    const bool is1997 = m_header.IsRevision1997();
    const bool hasMarker = is1997 || !isSigned;
    // The marker is compared with the bits as stored, before any sign is applied.
    const std::uint16_t missing = is1997 ? 0x8000 : 0xFFFF;
    const std::size_t stride = m_layout.RecordSize();
    const std::uint8_t* field = block.data() + m_layout.AnalogOffset(channel);
    // The argument only selects the type. The bits 0xFFFE are -2 when signed and 65534 when
    // unsigned; with factor 0.5 and offset 1 that gives 0 or 32768. Choosing once per block keeps
    // the test out of the loop.
    const auto convert = [&]<class Raw>(Raw) {
        for (double& value : values) {
            const auto raw = LoadField<std::uint16_t>(field);
            field += stride;
            value = hasMarker && raw == missing ? kMissingValue : static_cast<Raw>(raw) * factor + offset;
        }
    };
    if (isSigned)
        convert(std::int16_t());
    else
        convert(std::uint16_t());
}

void CSampleReader::ReadBinaryStates(Bytes block, std::size_t word) {
    const std::size_t stride = m_layout.RecordSize();
    const auto times = std::span(m_header.m_SampleTimes).last(block.size() / stride);
    const auto rest = m_digital.subspan(word * BinaryLayout::kStatesPerWord);
    // The last word may be only partly used: with 20 digital channels, the second one serves four.
    const auto signals = rest.first(std::min(rest.size(), BinaryLayout::kStatesPerWord));
    std::size_t position = m_layout.StateOffset(word);
    for (const double time : times) {
        const auto states = LoadField<std::uint16_t>(block.data() + position);
        position += stride;
        // Most of the work is saved here, as a word that repeats holds no change. The comparison
        // reaches back over blocks and pieces.
        if (states == m_stateWords[word])
            continue;
        m_stateWords[word] = states;
        // The lowest bit belongs to the first signal: a word of 5 sets the first and third and
        // clears the others.
        for (std::size_t bit = 0; bit < signals.size(); ++bit)
            SetState(*signals[bit], time, states >> bit & 1);
    }
}

bool CSampleReader::Finish() {
    // Checked before anything is completed, since the last time is needed below and the clock's
    // Finish requires at least one sample.
    if (!m_isSound || SampleCount() == 0 || !std::isfinite(m_header.m_SampleTimes.back()))
        return false;
    // Only changes were stored, so a closing point carries each digital channel's last state to
    // the end of the record.
    for (const auto& signal : m_digital)
        AddPoint(*signal, m_header.m_SampleTimes.back());
    m_clock.Finish();
    for (const auto& signal : m_record.Signals())
        signal->VerifyArraySize();
    return true;
}

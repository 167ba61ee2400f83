/*
 * Writes a sample record as the three texts of a COMTRADE recording: configuration, data and
 * header. WriteCfg puts the configuration together line by line, and the form decides between the
 * layouts of 1991 and 1997. WriteDat moves one CSampleRow through the record and appends each
 * sample as ASCII or binary. Both number samples and channels from 1, and the configuration must
 * describe the data in the same channel order.
 */
#include "samples/ComtradeWriter.h"

#include <charconv>

#include "platform/base/ByteWriter.h"
#include "platform/base/NumberText.h"
#include "platform/base/Numeric.h"
#include "platform/base/Text.h"

namespace {

constexpr std::size_t kStatesPerWord = 16;

bool Is1997(const ComtradeForm& form) {
    return form.revision >= 1997;
}

std::string AnalogLine(int number, const SampleAnalog& channel, const ComtradeForm& form) {
    // Seventeen significant digits let the step be read back as exactly the same double. The two
    // zeros are offset and skew, so a value is simply the count times the step.
    std::string line = Printf("%d,%s,,,%s,%s,0,0,-32767,32767", number, channel.name.c_str(), channel.unit.c_str(),
                              FormatGeneral(channel.step, 17).c_str());
    // The S marks the scaled values as secondary ones. The line of 1991 ends before these three
    // fields.
    if (Is1997(form))
        line += "," + FormatGeneral(channel.primary) + "," + FormatGeneral(channel.secondary) + ",S";
    return line + "\r\n";
}

std::string RateLines(const SampleRecord& record, const ComtradeForm& form) {
    if (form.timeStamps)
        return Printf("0\r\n0,%d\r\n", record.SampleCount());
    // Each section gives its rate and the number of its last sample, counted from the start of the
    // record: 20 samples at 1000 Hz and 30 at 500 Hz give "1000,20" and "500,50".
    std::string lines = Printf("%d\r\n", CountOf(record.sections));
    int end = 0;
    for (const SampleSection& section : record.sections) {
        end += section.count;
        lines += Printf("%d,%d\r\n", section.rate, end);
    }
    return lines;
}

std::string ClockLine(const SampleClock& clock, const ComtradeForm& form) {
    const CivilTime& civil = clock.civil;
    // The two revisions order the date differently: 14 March 2024 is 14/03/2024 in 1997 and
    // 03/14/24 in 1991.
    const std::string date = Is1997(form) ? Printf("%02d/%02d/%04d", civil.day, civil.month, civil.year)
                                          : Printf("%02d/%02d/%02d", civil.month, civil.day, civil.year % 100);
    return date + Printf(",%02d:%02d:%02d.%06d\r\n", civil.hour, civil.minute, civil.second, clock.microsecond);
}

std::string WriteCfg(const SampleRecord& record, const ComtradeForm& form) {
    const int analogCount = CountOf(record.analog);
    const int binaryCount = CountOf(record.binary);
    std::string cfg = record.station + "," + record.device + (Is1997(form) ? ",1997\r\n" : "\r\n");
    cfg += Printf("%d,%dA,%dD\r\n", analogCount + binaryCount, analogCount, binaryCount);
    for (int k = 0; k < analogCount; ++k)
        cfg += AnalogLine(k + 1, record.analog[k], form);
    // The form of 1997 has two more fields, left empty here: "1,Trip,,,0" instead of "1,Trip,0".
    for (int k = 0; k < binaryCount; ++k)
        cfg += Printf("%d,%s,%s0\r\n", k + 1, record.binary[k].name.c_str(), Is1997(form) ? ",," : "");
    // The line frequency comes first, then the rates, then the time of the first sample and that
    // of the trigger. Readers go by this order.
    cfg += "50\r\n" + RateLines(record, form) + ClockLine(record.start, form) + ClockLine(record.Trigger(), form);
    cfg += form.binary ? "BINARY\r\n" : "ASCII\r\n";
    return Is1997(form) ? cfg + "1\r\n" : cfg;
}

/// One sample of all channels.
class CSampleRow {
public:
    // Starts before the first sample, so Advance must succeed once before anything is appended.
    explicit CSampleRow(const SampleRecord& record) : m_record(record), m_changesPassed(record.binary.size()) {}

    /// Moves on to the next sample, at first to sample 0; false after the last.
    bool Advance() {
        ++m_sample;
        // Counts the changes passed on each channel; an odd count means on. With changes at 0 and
        // 5 the count is 1 for samples 0 to 4 and 2 from then on. One change is passed for each
        // sample, so the list must ascend without repeats.
        for (std::size_t k = 0; k < m_changesPassed.size(); ++k) {
            const std::vector<int>& changes = m_record.binary[k].changes;
            if (m_changesPassed[k] < changes.size() && changes[m_changesPassed[k]] == m_sample)
                ++m_changesPassed[k];
        }
        return m_sample < m_record.SampleCount();
    }

    void AppendAscii(std::string& dat, bool padded) const {
        AppendField(dat, m_sample + 1, padded ? 6 : 0);
        AppendField(dat, TimeStamp(), padded ? 9 : 0);
        for (const SampleAnalog& channel : m_record.analog)
            AppendField(dat, channel.raw[m_sample], padded ? 5 : 0);
        for (const std::size_t passed : m_changesPassed) {
            dat += passed % 2 != 0 ? '1' : '0';
            dat += ',';
        }
        // Each field ends in a comma; the last one becomes the start of the line end.
        dat.back() = '\r';
        dat += '\n';
    }

    void AppendBinary(std::string& dat) const {
        CByteWriter writer(dat);
        writer.Write<std::int32_t>(m_sample + 1, TimeStamp());
        for (const SampleAnalog& channel : m_record.analog)
            writer.Write<std::int16_t>(channel.raw[m_sample]);
        // Channel k takes bit k % 16 of its word. With 18 channels the second word uses its two
        // lowest bits, and the rest stay 0.
        for (std::size_t first = 0; first < m_changesPassed.size(); first += kStatesPerWord) {
            std::size_t word = 0;
            for (std::size_t k = first; k < std::min(first + kStatesPerWord, m_changesPassed.size()); ++k)
                word |= m_changesPassed[k] % 2 << (k - first);
            writer.Write<std::uint16_t>(word);
        }
    }

private:
    // In microseconds, which agrees with the time factor of 1 at the end of the 1997
    // configuration.
    int TimeStamp() const { return RoundToInt(m_record.TimeOf(m_sample) * 1e6); }

    static void AppendField(std::string& dat, int number, std::ptrdiff_t width) {
        // Room for a sign and ten digits, the longest 32-bit number.
        char text[12];
        const std::ptrdiff_t length = std::to_chars(text, std::end(text), number).ptr - text;
        // A number wider than its field gets no blanks and is not cut. At width 6, 42 gets four
        // blanks in front.
        dat.append(std::max(width, length) - length, ' ');
        dat.append(text, length);
        dat += ',';
    }

    const SampleRecord& m_record;
    std::vector<std::size_t> m_changesPassed;
    int m_sample = -1;
};

std::string WriteDat(const SampleRecord& record, const ComtradeForm& form) {
    std::string dat;
    for (CSampleRow row(record); row.Advance();) {
        if (form.binary)
            row.AppendBinary(dat);
        else
            row.AppendAscii(dat, form.padded);
    }
    return dat;
}

}  // namespace

ComtradeFiles WriteComtrade(const SampleRecord& record, const ComtradeForm& form) {
    return {WriteCfg(record, form), WriteDat(record, form), record.header};
}

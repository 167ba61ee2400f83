/*
 * Holds the fixture that reader tests build on: a sample fault, an empty record and a comparison
 * of the two. A test lets a reader fill `record` from a file made of `fault`, then calls
 * ExpectTheFault. That method checks the channel and sample counts first, because the loops after
 * them use the counts as indexes into the record.
 */
#pragma once

#include <gmock/gmock.h>

#include "record/RecordContainer.h"
#include "record/VDEWData.h"
#include "samples/EarthFault.h"

inline std::vector<double> ToVector(std::span<const double> numbers) {
    return {numbers.begin(), numbers.end()};
}

/// The text with every LF or CR LF replaced.
inline std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string result;
    for (const char c : text) {
        // Only an LF puts in the new line end, and a CR is dropped: "a\r\nb" with "\r" becomes
        // "a\rb".
        if (c == '\n')
            result += lineEnd;
        else if (c != '\r')
            result += c;
    }
    return result;
}

/// An empty record to read into, and the sample fault to compare it with.
class ReaderTest : public testing::Test {
protected:
    ReaderTest() { CVDEWData::InitializeVDEWData(); }

    /// Empties the record, as every reader expects.
    CRecordBase& Fresh() {
        // Only the content is exchanged. The record object and its ID stay, so the reference
        // `record` remains good.
        record.TakeContent(CRecordBase(&container, record.GetRecordID()));
        return record;
    }

    const CSignalData& Signal(std::size_t index) const { return *record.Signals()[index]; }

    /// The record holds every sample and every change of `fault`, at the right time.
    void ExpectTheFault() const {
        ASSERT_EQ(record.GetHeader().m_AnalogChannels, CountOf(fault.analog));
        ASSERT_EQ(record.GetHeader().m_DigitalChannels, CountOf(fault.binary));
        ASSERT_EQ(record.GetSampleNumber(), fault.SampleCount());
        for (int i = 0; i < fault.SampleCount(); ++i)
            ASSERT_NEAR(record.GetXData(i), fault.TimeOf(i), 1e-12) << i;
        for (std::size_t k = 0; k < fault.analog.size(); ++k)
            ExpectValues(Signal(k), fault.analog[k]);
        // Binary signals follow the analog ones: with 4 analog channels, binary channel 0 is
        // signal 4.
        for (std::size_t k = 0; k < fault.binary.size(); ++k)
            ExpectChanges(Signal(fault.analog.size() + k), fault.binary[k]);
    }

    SampleRecord fault = MakeEarthFault();
    CRecordContainer container;
    // A reference to a record made by `container`, so it must be declared after it.
    CRecordBase& record = container.AddRecord();

private:
    static void ExpectValues(const CSignalData& signal, const SampleAnalog& channel) {
        EXPECT_EQ(signal.GetChannelInfo().unit, channel.unit);
        ASSERT_EQ(signal.Values().size(), channel.raw.size()) << channel.name;
        for (std::size_t i = 0; i < channel.raw.size(); ++i)
            ASSERT_EQ(signal.Values()[i], channel.Value(i)) << channel.name << " " << i;
    }

    void ExpectChanges(const CSignalData& signal, const SampleBinary& channel) const {
        // The number of changes so far gives the expected state, even for 0 and odd for 1. Values
        // 0, 0, 1, 1, 0 thus give changes at 2 and 4, and a channel that starts at 1 has a change
        // at 0.
        std::vector<int> changes;
        for (std::size_t i = 0; i < signal.Values().size(); ++i) {
            if (signal.Values()[i] != static_cast<double>(changes.size() % 2))
                changes.push_back(record.GetPreviousIndex(signal.Times()[i]));
        }
        EXPECT_EQ(changes, channel.changes) << channel.name;
    }
};

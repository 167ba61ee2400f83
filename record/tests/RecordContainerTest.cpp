#include <cmath>
#include <numbers>

#include "record/tests/RecordFixtures.h"

namespace {

constexpr ValueType kInstant = ValueType::Instantaneous;

double Sine50Hz(double time) {
    return std::sin(2 * std::numbers::pi * 50 * time);
}

/// A fifth of a second of the sine.
CSignalData& AddSine(CRecordBase& record, int rate) {
    Numbers values;
    record.GetHeader().m_LineFrequency = 50;
    for (int index = 0; index <= rate / 5; ++index) {
        const double time = static_cast<double>(index) / rate;
        record.GetHeader().m_SampleTimes.push_back(time);
        values.push_back(Sine50Hz(time));
    }
    return AddSamples(record, 1, kInstant, values);
}

class CalculatingContainer : public CRecordContainer {
public:
    bool CalculateSignal(const CSignalID& id) const override {
        CSignalData& signal = *GetSignal(id);
        signal.SetData(0, kInstant, CPacketTimeSignal(42));
        signal.SetValid(true);
        return true;
    }

    bool GetExternData(double time, const CSignalID&, CPacketData& packet) const override {
        packet.time = time;
        return true;
    }
};

}  // namespace

TEST(RecordContainer, FindsSignalsByRecordId) {
    CRecordContainer container;
    container.AddRecord();
    const CSignalData& signal = AddSine(container.AddRecord(), 100);
    const CSignalID id = signal.GetSignalID();
    EXPECT_EQ(container.GetSignal(id), &signal);
    EXPECT_EQ(container.GetSignal(id, 0), nullptr);
    EXPECT_EQ(container.GetRecord(CSignalID{.recordId = 1}), nullptr);
    EXPECT_EQ(container.GetChannelName(signal.GetChannelInfo()), "");
    EXPECT_TRUE(container.RemoveRecord(0));
    EXPECT_FALSE(container.RemoveRecord(0));
    EXPECT_EQ(container.GetSignal(id, 0), &signal);
    EXPECT_EQ(container.AddRecord().GetRecordID(), 2);
}

TEST(RecordContainer, SuppliesValuesThatAreNotStored) {
    CalculatingContainer container;
    CRecordBase& record = container.AddRecord();
    record.GetHeader().m_SampleTimes = {0};
    CSignalData& signal = *record.AddSignal(record.GetNewSignalID());
    CPacketTimeSignal packet;
    EXPECT_TRUE(signal.GetData(0, kInstant, packet) && packet.value == 42);
    signal.Invalidate();
    EXPECT_TRUE(record.GetValidSignal(signal.GetSignalID())->IsValid());

    CPacketFourier harmonics;
    EXPECT_TRUE(AddSamples(record, 1, ValueType::Fourier, {}).GetData(3, ValueType::Fourier, harmonics));
    EXPECT_EQ(harmonics.time, 3);
}

TEST(RecordContainer, ResamplingKeepsAmplitudeAndPhase) {
    const struct {
        int from;
        int to;
        double tolerance;
    } cases[] = {{1000, 1000, 0.01}, {1000, 4000, 0.01}, {4000, 400, 0.03}, {4000, 60, 0.001}};
    for (const auto& c : cases) {
        CRecordContainer container;
        const CSignalData& source = AddSine(container.AddRecord(), c.from);
        CSignalData& target = AddSine(container.AddRecord(), c.to);
        target.GetRecord().SetOffset(0.03013);
        ASSERT_TRUE(container.CalculateInterpolatedSignal(source, target));
        for (int index = 0; index < c.to / 10; ++index)
            ASSERT_NEAR(target.Values()[index], Sine50Hz(target.Times()[index] + 0.03013), c.tolerance) << c.to;
        EXPECT_EQ(target.Values().back(), 0);
        EXPECT_FALSE(container.CalculateInterpolatedSignal(AddSamples(source.GetRecord(), 2, kInstant, {1}), target));
    }
}

TEST(RecordContainer, ResamplesRecordsIntoOne) {
    CRecordContainer container;
    EXPECT_EQ(container.GetInterpolatedRecord({}, 1000, 50, 0, 0.1), nullptr);
    CRecordBase& source = container.AddRecord();
    ASSERT_TRUE(Load(source, SmallCfg("59.500000", "59.999"), Lines(kSmallDat)));
    source.SetExtension("_a");
    const CSignalID ids[] = {source.GetSignalID(2), source.GetSignalID(0), source.GetSignalID(0),
                             source.GetSignalID(2)};
    source.SetOffset(-1.0 / 512);

    const auto record = container.GetInterpolatedRecord(ids, 512, 50, 0, 2.0 / 512);
    const CComtradeHeader& header = record->GetHeader();
    EXPECT_THAT(header.m_SampleTimes, IsNear({0, 1.0 / 512, 2.0 / 512}));
    EXPECT_EQ(header.m_AnalogChannels, 2);
    EXPECT_EQ(header.m_Year[kStartStamp], 2000);
    EXPECT_NEAR(header.m_Second[kStartStamp], 1.0 / 512 - 0.001, 1e-9);
    std::vector<int> numbers;
    for (const auto& signal : record->Signals())
        numbers.push_back(signal->GetSignalID().number);
    EXPECT_THAT(numbers, testing::ElementsAre(1, 1000, 2000, 2001));
    EXPECT_EQ(record->GetSignalData(1)->GetChannelInfo().channelId, "IL1_a");
    EXPECT_TRUE(record->GetSignalData(1)->IsValid());
    EXPECT_THAT(TimesOf(*record, 3), IsNear({0, 1.0 / 512, 2.0 / 512}));
}

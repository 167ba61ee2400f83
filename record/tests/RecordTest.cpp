#include <random>

#include "record/tests/RecordFixtures.h"

TEST(Record, ManagesItsSignals) {
    CRecordBase record(nullptr, 4);
    EXPECT_EQ(record.GetNewSignalID().number, 1000);
    ASSERT_TRUE(Load(record, SmallCfg(), Lines(kSmallDat)));
    EXPECT_EQ(record.GetNewStateID(), CSignalID::Make(0, 3001, ValueType::State));

    CSignalID id = record.GetNewSignalID();
    EXPECT_EQ(id, CSignalID::Make(4, 1002, ValueType::Instantaneous));
    id.extra = 1;
    CSignalData* calculated = record.AddSignal(id);
    id.component = ValueComponent::Angle;
    EXPECT_EQ(record.AddSignal(id), nullptr);
    calculated->SetValid(true);
    record.RemoveAllCalculatedSignals(true);
    EXPECT_FALSE(calculated->IsValid());
    record.RemoveAllCalculatedSignals(false);
    EXPECT_FALSE(record.RemoveSignal(id));

    EXPECT_TRUE(record.RemoveSignal(record.GetSignalID(0)));
    EXPECT_EQ(record.GetHeader().m_AnalogChannels, 1);
    EXPECT_EQ(record.GetHeader().m_TotalChannels, 2);
    record.SetExtension("_2");

    CRecordBase copy;
    AddSamples(copy, 1, ValueType::Rms, {});
    copy = record;
    record.RemoveAllSignals();
    ASSERT_EQ(copy.GetSignalDataCount(), 3);
    EXPECT_EQ(&copy.GetSignalData(0)->GetRecord(), &copy);
    EXPECT_EQ(copy.GetSignalID(0).recordId, 4);
    EXPECT_EQ(copy.GetSignalData(0)->GetChannelInfo().GetChannelName(), "Foo_2");
}

TEST(Record, FindsThePreviousSample) {
    CRecordBase record;
    Numbers& times = record.GetHeader().m_SampleTimes;
    for (int count = 0; count < 20; ++count) {
        for (int halves = -1; halves < 2 * count + 2; ++halves)
            ASSERT_EQ(record.GetPreviousIndex(halves / 2.0), halves < 0 ? -1 : std::min(halves / 2, count - 1));
        times.push_back(count);
    }
    std::minstd_rand random;
    for (int round = 0; round < 2000; ++round) {
        std::ranges::shuffle(times, random);
        ASSERT_LT(record.GetPreviousIndex(round % 40 / 2.0), CountOf(times));
    }
}

TEST(Record, DerivesTimesAndHarmonicsFromTheRates) {
    CRecordBase record;
    CComtradeHeader& header = record.GetHeader();
    EXPECT_EQ(record.GetHarmonicNumber(), 30);
    header.m_LineFrequency = 50;
    header.m_SampleRates = {1000, 500};
    header.m_EndSamples = {99, 199};
    EXPECT_THAT(Numbers({record.GetXData(99), record.GetXData(100), record.GetXData(250)}), IsNear({.099, .101, .299}));
    EXPECT_EQ(record.GetHarmonicNumber(), 10);
    header.m_SampleRates = {4000};
    EXPECT_EQ(record.GetHarmonicNumber(), 30);
    header.m_SampleRates = {0};
    header.m_SampleTimes = {0, 0.002, 0.004};
    EXPECT_EQ(record.GetHarmonicNumber(), 6);
    EXPECT_EQ(record.GetXData(7), 0.004);
}

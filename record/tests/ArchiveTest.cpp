/*
 * Checks how identifiers, channels, headers, nodes and whole records are stored and loaded.
 * Archives written by hand fix the byte layout of old and new forms, round trips show what
 * survives packing, and cut or altered bytes must end in a format error or a record that can still
 * be queried.
 */
#include "platform/base/Archive.h"

#include "record/tests/RecordFixtures.h"

namespace {

// Takes a mutable reference because the same Serialize also loads. Further arguments are passed on
// to it, such as the flag of a record.
std::vector<std::uint8_t> Store(auto& object, auto... arguments) {
    CArchive archive;
    object.Serialize(archive, arguments...);
    return archive.Stored();
}

template <class T>
T LoadFrom(const std::vector<std::uint8_t>& bytes, auto... arguments) {
    T object;
    CArchive archive(bytes);
    object.Serialize(archive, arguments...);
    // Bytes left over would mean that the loader read less than the archive holds, even if the
    // object looks right.
    EXPECT_EQ(archive.Remaining(), 0u);
    return object;
}

}  // namespace

TEST(RecordArchive, IdentifierHasAnOldAndANewForm) {
    // Typed variables, because a bare literal would be an int and these fields have 16 bits.
    const std::int16_t type = 4, component = 2, order = 1, node = 3;
    CArchive oldForm;
    oldForm << 7 << 8 << type << component << 9 << order;
    auto id = LoadFrom<CSignalID>(oldForm.Stored());
    // Equality ignores component and order, so this does not cover them; the byte comparison below
    // does. The node is the default, as the old form has none.
    EXPECT_EQ(id, (CSignalID{.number = 7, .recordId = 8, .extra = 9, .valueType = ValueType::Binary}));

    id.node = node;
    CArchive newForm;
    newForm << -2 << 1 << 7 << 8 << type << component << 9 << order << node;
    EXPECT_EQ(Store(id), newForm.Stored());
    EXPECT_EQ(LoadFrom<CSignalID>(newForm.Stored()), id);
}

TEST(RecordArchive, ReadsFirstVersions) {
    CSignalID id;
    CArchive channel;
    channel << 1 << 5 << "name"
            << "ph"
            << "cc"
            << "s"
            << "V"
            << "_x" << 2.0 << 3.0 << 4.0 << -9 << 9 << 100.0 << 1.0 << "P"
            << "bp" << 1 << "t"
            << "U";
    // Appends a default identifier to the same archive, since the channel's own data ends with
    // one.
    id.Serialize(channel);
    const auto info = LoadFrom<CChannelInfo>(channel.Stored());
    EXPECT_EQ(info.channelId, "name");
    EXPECT_EQ(info.GetChannelName(), "name_x");
    EXPECT_EQ(info.primary, 100);
    EXPECT_EQ(info.valueSymbol, "U");

    CArchive old;
    old << 1 << "Stn" << 17 << 1997 << 3 << 2 << 1 << 50.0 << 1 << 1.0 << 1 << 0;
    old << 1999 << 12 << 31 << 23 << 59 << 59.5 << 2000 << 1 << 2 << 3 << 4 << 0.25;
    old << 1 << 1000.0 << 1 << 1 << 2 << 0.0 << 0.001 << 1.0 << 2.0 << 3.0 << 4.0;
    const auto header = LoadFrom<CComtradeHeader>(old.Stored());
    // The old header holds the device as the number 17, which must come back as text.
    EXPECT_EQ(header.m_DeviceID, "17");
    EXPECT_EQ(header.m_FileType, ComtradeFileType::Binary);
    EXPECT_EQ(header.m_Minute[kTriggerStamp], 4);
    EXPECT_THAT(header.m_SampleTimes, testing::ElementsAre(0, 0.001));

    CArchive node;
    node << 1 << "N" << 2 << 3 << 4.0 << 5.0 << 6.0 << 7.0 << 8 << 9.0;
    // In the archive the 3 stands before the four coordinates, in the structure after them.
    EXPECT_EQ(LoadFrom<CNode>(node.Stored()), (CNode{"N", 2, {4, 5, 6, 7}, 3, 8, 9}));
}

TEST(RecordArchive, RecordComesBackWithPackedValues) {
    CRecordBase record(nullptr, 3);
    ASSERT_TRUE(Load(record, SmallCfg(), Lines(kSmallDat)));
    AddSamples(record, 1500, ValueType::Rms, {0, 5, 10}).AddRefID(record.GetSignalID(0));
    const auto loaded = LoadFrom<CRecordBase>(Store(record, true), true);
    EXPECT_EQ(loaded.GetHeader(), record.GetHeader());
    EXPECT_EQ(loaded.GetOffset(), -0.75);
    EXPECT_EQ(loaded.GetSignalID(2), record.GetSignalID(2));
    EXPECT_EQ(loaded.GetSignalData(0)->GetGraphicInfo(), record.GetSignalData(0)->GetGraphicInfo());
    EXPECT_EQ(loaded.GetSignalData(0)->GetSignalPath().GetPathString(), "IL1");
    EXPECT_THAT(ValuesOf(loaded, 1), testing::Each(5));
    EXPECT_EQ(TimesOf(loaded, 2), TimesOf(record, 2));
    // The values are packed into 65535 steps over their range. From 0 to 10, the 5 falls on step
    // 32767.5 and comes back from step 32767 as about 4.9999.
    EXPECT_THAT(ValuesOf(loaded, 4), IsNear({0, 32767 * 10.0 / 65535, 10}));
    EXPECT_TRUE(loaded.GetSignalData(4)->CheckVType(ValueType::Instantaneous));
    // Without the flag the signals are left out.
    EXPECT_EQ(LoadFrom<CRecordBase>(Store(record, false), false).GetSignalDataCount(), 0);

    // Missing samples come back as missing, the others within a step.
    constexpr double kNone = kMissingValue;
    // The sets cover gaps at the start and in between, a range of zero, and no value at all.
    const std::vector<Numbers> withGaps = {{kNone, 4, 10, kNone, 5}, {kNone, 3, 3}, {kNone, kNone}};
    for (const Numbers& values : withGaps)
        AddSamples(record, 1600 + CountOf(record.Signals()), ValueType::Instantaneous, values);
    const auto gaps = LoadFrom<CRecordBase>(Store(record, true), true);
    // The added signals follow the five already there. The tolerance is one step of the widest
    // set, which spans 4 to 10.
    for (std::size_t index = 0; index < withGaps.size(); ++index)
        EXPECT_THAT(ValuesOf(gaps, Saturate(5 + index)), IsNearOrMissing(withGaps[index], 6 / 65534.0));
}

TEST(RecordArchive, DamageIsAFormatErrorOrHarmless) {
    CRecordBase record;
    ASSERT_TRUE(Load(record, SmallCfg(), Lines(kSmallDat)));
    const auto bytes = Store(record, true);
    for (std::size_t position = 0; position < bytes.size(); ++position) {
        // No proper prefix of the archive may load, down to the empty one.
        CArchive cut(Bytes(bytes).first(position));
        EXPECT_THROW(record.Serialize(cut, true), CFormatError);

        auto damaged = bytes;
        // A changed byte may go unnoticed, for instance within a sample, so a successful load is
        // allowed here. The same record is reused, so each load also meets what the one before
        // left behind.
        damaged[position] = 0x7F;
        CArchive archive(damaged);
        try {
            record.Serialize(archive, true);
        } catch (const CFormatError&) {
            continue;
        }
        CPacketTimeSignal packet;
        for (const auto& signal : record.Signals()) {
            // The results are not compared: a damaged record just has to survive the queries,
            // whatever indices and times it now holds.
            signal->GetData(0.003, ValueType::Instantaneous, packet);
            signal->GetMinMaxData(0, 1, ValueType::Instantaneous, packet, true);
        }
    }
}

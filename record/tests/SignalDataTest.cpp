#include "record/tests/RecordFixtures.h"

namespace {

constexpr ValueType kInstant = ValueType::Instantaneous;

class SignalData : public testing::Test {
protected:
    SignalData() { m_record.GetHeader().m_SampleTimes = {0, 1, 2, 3, 4, 5}; }

    CSignalData& Add(ValueType type, Numbers values = {}, Numbers ownTimes = {}) {
        return AddSamples(m_record, 1000 + m_record.GetSignalDataCount(), type, std::move(values), std::move(ownTimes));
    }

    static bool Depend(CSignalData& whole, const CSignalData& part, ValueComponent component) {
        CSignalID id = part.GetSignalID();
        id.component = component;
        return whole.AddDependID(id);
    }

    CRecordContainer m_container;
    CRecordBase& m_record = m_container.AddRecord();
};

std::optional<double> ValueAt(const CSignalData& signal, double time) {
    CPacketTimeSignal packet;
    return signal.GetData(time, kInstant, packet) ? std::optional(packet.value) : std::nullopt;
}

using TimeAndValue = std::pair<double, double>;

TimeAndValue Extreme(const CSignalData& signal, double from, double to, bool max) {
    CPacketTimeSignal packet;
    EXPECT_TRUE(signal.GetMinMaxData(from, to, kInstant, packet, max));
    return {packet.time, packet.value};
}

}  // namespace

TEST_F(SignalData, InterpolatesOrSteps) {
    CSignalData& signal = Add(kInstant, {0, 10, 20, 30}, {0, 1, 2, 3});
    EXPECT_EQ(ValueAt(signal, 1.5), 15);
    EXPECT_EQ(ValueAt(signal, 3), 30);
    EXPECT_EQ(ValueAt(signal, 3.5), std::nullopt);
    EXPECT_EQ(ValueAt(signal, -0.5), std::nullopt);
    signal.SetCalcMode(CalcMode::Step);
    EXPECT_EQ(ValueAt(signal, 1.5), 10);

    // The iteration goes on behind the time that was looked up.
    double time = 0;
    CPacketTimeSignal packet;
    EXPECT_TRUE(signal.GetNextData(time, kInstant, packet, false));
    EXPECT_EQ(TimeAndValue(time, packet.value), TimeAndValue(2, 20));
    CPacketRMS wrongClass;
    EXPECT_FALSE(signal.GetData(1, kInstant, wrongClass));
    EXPECT_FALSE(signal.SetData(1, kInstant, wrongClass));

    EXPECT_EQ(signal.GetPreviousSampleTime(2), 1);
    EXPECT_EQ(signal.GetPreviousSampleTime(2.5), 2);
    EXPECT_EQ(signal.GetNextSampleTime(2), 3);
    EXPECT_EQ(signal.GetNextSampleTime(9), 3);
}

TEST_F(SignalData, UsesOnlyValuesThatHaveATime) {
    const CSignalData& longer = Add(kInstant, {1, 2, 3, 4, 5, 6, 99});
    EXPECT_EQ(Extreme(longer, 0, 0, true), TimeAndValue(5, 6));
    EXPECT_EQ(ValueAt(Add(kInstant, {1, 2}), 4), std::nullopt);
    EXPECT_EQ(ValueAt(Add(kInstant, {1, 2}, {7}), 7), 1);
}

TEST_F(SignalData, BinaryStatesHoldUntilTheRecordEnds) {
    CSignalData& signal = Add(ValueType::Binary);
    signal.SetUseInternalXArray(true);
    signal.SetData(1, ValueType::Binary, CPacketBinary(1));
    signal.SetData(3, ValueType::Binary, CPacketBinary(0));
    CPacketBinary packet;
    EXPECT_FALSE(signal.GetData(0.5, ValueType::Binary, packet));
    EXPECT_TRUE(signal.GetData(2.9, ValueType::Binary, packet) && packet.state == 1);
    EXPECT_TRUE(signal.GetData(5, ValueType::Binary, packet) && packet.state == 0);
    EXPECT_FALSE(signal.GetData(5.1, ValueType::Binary, packet));
}

TEST_F(SignalData, ExtremesFollowEveryChange) {
    CSignalData& signal = Add(kInstant, {1, 7, -2, 7, 3, 4});
    EXPECT_EQ(Extreme(signal, 1, 1, true), TimeAndValue(1, 7));
    EXPECT_EQ(Extreme(signal, 2.5, 9, false), TimeAndValue(2, -2));
    EXPECT_EQ(Extreme(signal, 4, 4.9, true), TimeAndValue(4, 3));
    signal.SetNextData(kInstant, CPacketTimeSignal(8), true);
    EXPECT_EQ(Extreme(signal, 0, 0, true), TimeAndValue(0, 8));
    signal.SetData(4.5, kInstant, CPacketTimeSignal(9));
    EXPECT_EQ(Extreme(signal, 0, 0, true), TimeAndValue(4, 9));

    CSignalData& copy = Add(kInstant);
    const CSignalID id = copy.GetSignalID();
    copy.CopyInfo(signal).VerifyArraySize();
    EXPECT_EQ(copy.GetSignalID(), id);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(Extreme(copy, 0, 0, true), TimeAndValue(0, 0));
}

TEST_F(SignalData, MissingSamplesHaveNoValueAndNoExtreme) {
    constexpr double kNone = kMissingValue;
    const CSignalData& signal = Add(kInstant, {kNone, 7, kNone, -2, 3, kNone});
    EXPECT_EQ(Extreme(signal, 0, 0, true), TimeAndValue(1, 7));
    EXPECT_EQ(Extreme(signal, 0, 0, false), TimeAndValue(3, -2));
    EXPECT_EQ(Extreme(signal, 3.5, 5, true), TimeAndValue(4, 3));
    EXPECT_EQ(ValueAt(signal, 3.5), 0.5);
    for (const double time : {0.0, 1.5, 2.0, 5.0})
        EXPECT_EQ(ValueAt(signal, time), std::nullopt) << time;

    CPacketTimeSignal packet;
    EXPECT_FALSE(signal.GetMinMaxData(2, 2.5, kInstant, packet, true));
    EXPECT_FALSE(Add(kInstant, {kNone, kNone}).GetMinMaxData(0, 0, kInstant, packet, false));
    EXPECT_EQ(packet.value, 0);
}

TEST_F(SignalData, FindsTheLocalExtremeBeforeATime) {
    const CSignalData& signal = Add(kInstant, {9, 1, 5, 2, 0, 3});
    const struct {
        double time;
        bool max;
        TimeAndValue extreme;
    } cases[] = {
        {3.5, true, {2, 5}}, {4.5, true, {2, 5}}, {1.5, false, {1, 1}}, {2.5, false, {1, 1}}, {1, true, {0, 9}}};
    for (const auto& c : cases) {
        CPacketTimeSignal packet;
        EXPECT_TRUE(signal.GetLocalMinMaxData(c.time, kInstant, packet, c.max));
        EXPECT_EQ(TimeAndValue(packet.time, packet.value), c.extreme) << c.time;
    }
    CPacketTimeSignal packet;
    EXPECT_TRUE(Add(kInstant, {4}, {0}).GetLocalMinMaxData(0, kInstant, packet, true));
    EXPECT_EQ(packet.value, 4);
}

TEST_F(SignalData, VectorIsComposedOfItsDependents) {
    m_record.SetCorrectionAngle(1);
    CSignalData& channel = Add(kInstant);
    CSignalData& vector = Add(ValueType::Vector);
    CPacketVector packet;
    EXPECT_FALSE(channel.GetData(0.5, ValueType::Vector, packet));
    EXPECT_TRUE(channel.AddRefID(vector.GetSignalID()));
    EXPECT_FALSE(channel.AddRefID(vector.GetSignalID()));
    Depend(vector, Add(kInstant, {2, 4}), ValueComponent::Magnitude);
    EXPECT_FALSE(channel.GetData(0.5, ValueType::Vector, packet));
    Depend(vector, Add(kInstant, {170, -170}), ValueComponent::Angle);

    EXPECT_TRUE(channel.GetData(0.75, ValueType::Vector, packet));
    EXPECT_EQ(packet.magnitude, 3.5);
    EXPECT_EQ(packet.angle, -174);
    EXPECT_TRUE(channel.GetMinMaxData(0, 0, ValueType::Vector, packet, true));
    EXPECT_EQ(Numbers({packet.time, packet.magnitude, packet.angle}), Numbers({1, 4, -169}));
    double time = -1;
    EXPECT_TRUE(channel.GetNextData(time, ValueType::Vector, packet, true));
    EXPECT_EQ(Numbers({time, packet.magnitude, packet.angle}), Numbers({0, 2, 171}));
    CPacketVectorPointer arrays;
    ASSERT_TRUE(channel.GetDataPointer(arrays));
    EXPECT_EQ(*arrays.second, Numbers({170, -170}));
    EXPECT_EQ(arrays.times, &m_record.GetHeader().m_SampleTimes);
}

TEST_F(SignalData, LocusBoundsAVector) {
    CSignalData& locus = Add(ValueType::Locus);
    Depend(locus, Add(kInstant, {1, 3}), ValueComponent::LocusX);
    Depend(locus, Add(kInstant, {-8, 2}), ValueComponent::LocusY);
    CPacketLocus point;
    EXPECT_TRUE(locus.GetData(0.5, ValueType::Locus, point));
    EXPECT_EQ(Numbers({point.x, point.y}), Numbers({2, -3}));

    CSignalData& vector = Add(ValueType::Vector);
    Depend(vector, locus, ValueComponent::VectorBounds);
    CPacketVector packet;
    EXPECT_TRUE(vector.GetMinMaxData(0, 1, ValueType::Vector, packet, true));
    EXPECT_EQ(packet.magnitude, 8);
    EXPECT_FALSE(vector.GetMinMaxData(1, 0, ValueType::Vector, packet, true));
}

TEST_F(SignalData, PolygonsAndStates) {
    CSignalData& polygon = Add(ValueType::Polygon);
    polygon.SetData(0, ValueType::Polygon, CPacketPolygon(1, 9));
    polygon.SetNextData(ValueType::Polygon, CPacketPolygon(5, 2), true);
    CPacketPolygon point;
    double time = 0;
    EXPECT_TRUE(polygon.GetData(0, ValueType::Polygon, point));
    EXPECT_TRUE(polygon.GetNextData(time, ValueType::Polygon, point, true) && point.x == 5);
    EXPECT_FALSE(polygon.GetNextData(time, ValueType::Polygon, point, true));
    EXPECT_TRUE(polygon.GetMinMaxData(0, 0, ValueType::Polygon, point, true));
    EXPECT_EQ(Numbers({point.x, point.y}), Numbers({5, 9}));

    CSignalData& state = Add(ValueType::State);
    EXPECT_TRUE(state.SetData(0, ValueType::State, CPacketState("On", 2.5, 7)));
    CPacketState packet;
    EXPECT_FALSE(state.GetData(0, ValueType::State, packet));
    EXPECT_EQ(std::tuple(packet.text, packet.value, packet.state), std::tuple("On", 2.5, 7));
}

TEST_F(SignalData, KeepsItsLinks) {
    CSignalData& signal = Add(kInstant);
    const CSignalData& first = Add(ValueType::Rms);
    const CSignalData& second = Add(ValueType::Vector);
    EXPECT_TRUE(Depend(signal, first, ValueComponent::Magnitude));
    EXPECT_TRUE(Depend(signal, first, ValueComponent::Angle));
    EXPECT_FALSE(Depend(signal, first, ValueComponent::Magnitude));
    CSignalID harmonic = first.GetSignalID();
    harmonic.order = 2;
    signal.AddRefID(harmonic);
    signal.AddRefID(second.GetSignalID());
    EXPECT_FALSE(signal.CheckVType(ValueType::Rms));
    EXPECT_EQ(signal.GetNextVType(true), kInstant);
    EXPECT_EQ(signal.GetNextVType(false), ValueType::Vector);
    EXPECT_EQ(signal.GetNextVType(false), ValueType::Unset);

    CSignalID id;
    EXPECT_TRUE(signal.ExchangeID(second.GetSignalID(), {.number = 7}));
    EXPECT_TRUE(signal.GetRefID(id, 1) && id.number == 7);
    EXPECT_TRUE(signal.CheckExistence());
    EXPECT_FALSE(signal.GetRefID(id, 1));

    Depend(signal, second, ValueComponent::LocusX);
    EXPECT_FALSE(signal.ExchangeID(first.GetSignalID(), {.number = 8}));
    EXPECT_TRUE(signal.GetDependID(id, 0) && id.number == 8);
    EXPECT_TRUE(signal.GetRefID(id, 0) && id == harmonic);
    EXPECT_FALSE(signal.CheckExistence());
}

TEST_F(SignalData, ConversionFactors) {
    const struct {
        const char* kind;
        double primary, secondary, toPrimary, toSecondary;
    } cases[] = {{"S", 1000, 5, 200, 1}, {"P", 1000, 5, 1, 0.005}, {"S", -1000, 5, -200, 1},
                 {"S", 1000, 0, 1, 1},   {"P", 1000, 0, 1, 1},     {"", 0, 0, 1, 1}};
    CSignalData& signal = Add(kInstant);
    for (const auto& c : cases) {
        CChannelInfo info;
        info.primaryOrSecondary = c.kind;
        info.primary = c.primary;
        info.secondary = c.secondary;
        signal.SetChannelInfo(info);
        EXPECT_EQ(signal.GetConversionFactor(true), c.toPrimary);
        EXPECT_EQ(signal.GetConversionFactor(false), c.toSecondary);
    }
}

TEST(ChannelInfo, NamesAndExtensions) {
    CChannelInfo info;
    info.SetNameExtension("_R2");
    info.SetChannelName("IL1_R2");
    EXPECT_EQ(info.name, "IL1");
    info.SetChannelName("U%s%s%n");
    info.SetChannelName("ignored");
    EXPECT_EQ(info.GetChannelName(), "U_R2%s%n");
}

TEST(PathString, DropsEmptyLevelsOnlyWhenSplitting) {
    CPathString path;
    path = "\\Station\\\\Bay1\\";
    EXPECT_EQ(path.GetPathString(), "Station\\Bay1");
    path = "";
    path.SetLevelNumber(2);
    EXPECT_EQ(path.GetPathString(), "\\");
}

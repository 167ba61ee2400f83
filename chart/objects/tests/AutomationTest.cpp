/*
 * Drives axes, signals and parts through their automation interfaces, as a host would. One group
 * of tests compares the member tables with the type library and puts each plain property in turn,
 * to see that no other changes and that the owner is told the right redraw level. A second group
 * follows single features through calls, with hand-computed results. The last test sends random
 * members and arguments to all the objects, and stores and reloads a signal in between.
 * RecordingOwner gathers the levels, so tests call TakeLevel before an action to drop what earlier
 * steps raised.
 */
#include <random>

#include "chart/objects/automation/SampleArray.h"
#include "chart/objects/axis/QZAxis.h"
#include "chart/objects/tests/TestSignals.h"
#include "tools/testing/Automation.h"

namespace {

constexpr char kModuleName[] = "ZYNChartVZ40.ocx";

// Needs at least one row, and the first row sets the number of columns for all. The rows are
// written cell by cell because the view gives access by column.
Variant MakeTable(const std::vector<std::vector<double>>& rows) {
    Variant table = MakeArray(VT_R8, {rows.size(), rows.front().size()});
    const auto view = CArrayView<double>::Of(table).value();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            view.Column(column)[row] = rows[row][column];
    }
    return table;
}

// The pointer handed out leads into this object's own vector, so whoever reads the samples must
// hold a reference for as long as it does.
class CHostSamples : public CComObject<IQZSampleArray> {
public:
    STDMETHODIMP GetSamples(VARTYPE* elementType, LONG* count, const void** data) override {
        *elementType = VT_R8;
        *count = CountOf(m_values);
        *data = m_values.data();
        return S_OK;
    }

private:
    std::vector<double> m_values = {10, 11, 12, 13, 14};
};

/// Writes a value that no other property has.
void PutDistinctValue(const CDispatchDriver& object, const DispatchMember& member) {
    if (member.type == VT_BOOL)
        object.Put(member.name, !object.Get<bool>(member.id));
    else
        object.Put(member.name, 200 + member.id);
}

std::map<std::string, std::string> ReadProperties(const CDispatchDriver& object, const CDispatchMembers& table,
                                                  const std::set<std::string>& except) {
    std::map<std::string, std::string> values;
    for (const DispatchMember& member : table.All()) {
        // Methods and properties that take parameters are left out, as they can't be read without
        // arguments. Reading the rest as strings lets values of all types be compared in one map.
        if (!member.isMethod && member.parameters.empty() && !except.contains(member.name))
            values[member.name] = object.Get<std::string>(member.id);
    }
    return values;
}

/// A put changes its own property and no other, and raises the level whose list holds its id.
void ExpectIndependentProperties(const CDispatchDriver& object, const CDispatchMembers& table, RecordingOwner& owner,
                                 const std::map<Redraw, std::set<DISPID>>& levels, Redraw otherwise,
                                 const std::set<std::string>& except = {}) {
    for (const auto& property : ReadProperties(object, table, except)) {
        const DispatchMember& member = *table.Find(property.first);
        SCOPED_TRACE(member.name);
        // Read anew in each round, because the puts of the earlier rounds stay in the object.
        auto expected = ReadProperties(object, table, except);
        owner.TakeLevel();
        PutDistinctValue(object, member);
        const auto listed =
            std::ranges::find_if(levels, [&](const auto& ids) { return ids.second.contains(member.id); });
        EXPECT_EQ(owner.TakeLevel(), listed == levels.end() ? otherwise : listed->first);

        const std::string value = object.Get<std::string>(member.id);
        // The exchange returns the old value, which must differ from the new one, and leaves the
        // new one in `expected`. The comparison below then fails if any other property has moved.
        EXPECT_NE(value, std::exchange(expected[member.name], value));
        EXPECT_TRUE(member.type == VT_BOOL || value == std::to_string(200 + member.id));
        EXPECT_EQ(ReadProperties(object, table, except), expected);
    }
}

/// Calls members at random, with the arguments that are most likely to hurt.
class CHostileClient {
public:
    explicit CHostileClient(std::vector<ComPtr<IUnknown>> objects) : m_objects(std::move(objects)) {}

    void CallAnyMember(IDispatch& object, const CDispatchMembers& table) {
        const DispatchMember& member = table.All()[m_random() % table.All().size()];
        // A member that can be put is put in about three of four calls, and read in the others.
        const bool put = member.put && m_random() % 4 != 0;
        std::vector<Variant> reversed;
        // DISPPARAMS lists arguments from last to first. The value of a put is the last argument,
        // so it goes in front, and it must be the one named DISPID_PROPERTYPUT.
        if (put)
            reversed.push_back(AnyValue(member.type));
        for (auto type = member.parameters.rbegin(); type != member.parameters.rend(); ++type)
            reversed.push_back(AnyValue(*type));

        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS parameters = {reversed.data(), &putId, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
        const WORD flags = put ? DISPATCH_PROPERTYPUT : DISPATCH_METHOD | DISPATCH_PROPERTYGET;
        Variant result;
        // Even senseless arguments have to give a success code. ASSERT leaves only this function,
        // which is why the loop of the test checks HasFailure itself.
        ASSERT_HRESULT_SUCCEEDED(object.Invoke(member.id, IID_NULL, 0, flags, &parameters, &result, nullptr, nullptr))
            << member.name;
    }

private:
    template <class T>
    T AnyOf(std::initializer_list<T> values) {
        return values.begin()[m_random() % values.size()];
    }

    Variant AnyValue(VARTYPE type) {
        switch (type) {
        case VT_R8:
            return Variant(AnyDouble());
        case VT_I2:
            // The repeated 0, 1 and 2 make small indexes and type numbers more likely, so that
            // more calls get past the first range check.
            return Variant(AnyOf<short>({-32768, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 4, 5, 7, 8, 300}));
        case VT_VARIANT:
            return AnyArray();
        case VT_DISPATCH:
        case VT_UNKNOWN: {
            Variant object;
            object.vt = VT_UNKNOWN;
            // The Variant takes over the reference that Detach gives up, and releases it when it
            // is destroyed. The list also holds a null, so a null object is among the arguments.
            object.punkVal = ComPtr<IUnknown>(m_objects[m_random() % m_objects.size()]).Detach();
            return object;
        }
        default:
            return Variant(AnyOf({INT32_MIN, -2, -1, 0, 0, 1, 2, 9, 5000, INT32_MAX}));
        }
    }

    double AnyDouble() { return AnyOf<double>({0, 0.5, 1, 2, 7, 100, -3, -1e300, 1e300, kInvalidValue, -kInfinity}); }

    Variant AnyArray() {
        // There can be 0 to 4 rows and 0 to 3 columns, so empty arrays occur too.
        const std::size_t rows = m_random() % 5;
        // One array in about eight holds integers, an element type that InsertDataBlock turns
        // down. The view of doubles does not open on it, and its elements stay as they were made.
        const VARTYPE type = m_random() % 8 == 0 ? VT_I4 : VT_R8;
        Variant array = m_random() % 2 ? MakeArray(type, {rows}) : MakeArray(type, {rows, m_random() % 4});
        if (const auto view = CArrayView<double>::Of(array))
            std::ranges::generate(view->Elements(), [this] { return AnyDouble(); });
        return array;
    }

    // Default-constructed, the generator starts from the same seed in each run, so a failing
    // sequence repeats.
    std::minstd_rand m_random;
    std::vector<ComPtr<IUnknown>> m_objects;
};

// Members are destroyed from last to first, so `owner` has to stay in front of `object`, which is
// given its address. `otherObject` has no owner, so its changes do not show in the recorded level.
class SignalInterface : public testing::Test {
protected:
    RecordingOwner owner;
    Owned<CQZSignal> object = MakeOwned<CQZSignal>(&owner);
    Owned<CQZSignal> otherObject = MakeOwned<CQZSignal>();
    CDispatchDriver signal{DispatchOf(object.get())};
    CDispatchDriver other{DispatchOf(otherObject.get())};
};

}  // namespace

TEST(ObjectInterfaces, AgreeWithTheTypeLibrary) {
    ExpectTableMatchesTypeLibrary(CQZAxis::Members(), kModuleName);
    ExpectTableMatchesTypeLibrary(CQZSignal::Members(), kModuleName);
    ExpectTableMatchesTypeLibrary(CQZSignalPart::Members(), kModuleName, {"XEnd"});
}

TEST(AxisInterface, PropertiesAreIndependentAndRaiseTheirLevels) {
    RecordingOwner owner;
    auto object = MakeOwned<CQZAxis>(&owner);
    const CDispatchDriver axis(DispatchOf(object.get()));
    ExpectIndependentProperties(axis, CQZAxis::Members(), owner,
                                {{Redraw::None, {10, 11, 12, 13, 14}}, {Redraw::Diagrams, {6}}}, Redraw::Layout);
    EXPECT_DOUBLE_EQ(object->GetMinZoomSpan(), 1e-6);
    axis.Put("Divisions", 0);
    // A number of divisions of 0 is refused. The 204 is what the property test above has put
    // there.
    EXPECT_EQ(axis.Get<int>("Divisions"), 204);
    // The driver still holds the interface after the axis is gone. A call through it must then
    // fail with an error instead of reaching the destroyed object.
    object = {};
    EXPECT_THROW(axis.Put("Begin", 1), CComError);
}

TEST_F(SignalInterface, PropertiesAreIndependentAndRaiseTheirLevels) {
    signal.Put("Type", 1);
    // SucceedingValue is left out because each read moves the signal on, so it would change
    // without a put. Marker reads as -1 until ShowMarker is set, so these two depend on each
    // other.
    ExpectIndependentProperties(signal, CQZSignal::Members(), owner,
                                {{Redraw::None, {5, 19, 68, 74, 88}}, {Redraw::Layout, {2, 10, 13}}}, Redraw::Diagrams,
                                {"Type", "Marker", "SucceedingValue"});
}

TEST_F(SignalInterface, MethodsWhoseEffectShowsRaiseTheirLevels) {
    const auto call = [&](auto... arguments) {
        owner.TakeLevel();
        signal.Call(arguments...);
        return owner.TakeLevel();
    };
    EXPECT_EQ(call("AddComment", 1, 2, "Trip", 0), Redraw::Diagrams);
    EXPECT_EQ(call("RemoveAllComments"), Redraw::Diagrams);
    EXPECT_EQ(call("AddInvalidX", 5), Redraw::Diagrams);
    EXPECT_EQ(call("RemoveAllInvalidX"), Redraw::Diagrams);

    signal.Put("Type", 1);
    signal.Call("SetValue", 1, 10);
    signal.Call("SetValue", 2, 20);
    // The end index is included, so 0 to 0 removes one of the two points. The next two calls, one
    // behind the remaining data and one with its end before its start, remove nothing and must not
    // cause a redraw.
    EXPECT_EQ(call("RemoveDataBlock", 0, 0), Redraw::Diagrams);
    EXPECT_EQ(call("RemoveDataBlock", 5, 6), Redraw::None);
    EXPECT_EQ(call("RemoveDataBlock", 1, 0), Redraw::None);
    // Adding empty parts changes nothing on the screen, while taking parts away may.
    signal.Put("NumSignalParts", 3);
    EXPECT_EQ(owner.TakeLevel(), Redraw::None);
    signal.Put("NumSignalParts", 1);
    EXPECT_EQ(owner.TakeLevel(), Redraw::Diagrams);

    const Owned<CQZSignal> shown = MakeOwned<CQZSignal>(&owner);
    const CDispatchDriver xy{DispatchOf(shown.get())};
    xy.Put("Type", 4);
    owner.TakeLevel();
    EXPECT_TRUE(xy.Call<bool>("SetRefSignals", signal, signal));
    EXPECT_EQ(owner.TakeLevel(), Redraw::Layout);
}

TEST_F(SignalInterface, NewSignal) {
    EXPECT_EQ(signal.Get<int>("Type"), 2);
    EXPECT_EQ(signal.Get<int>("SigPartType", 0), 3);
    EXPECT_EQ(signal.Get<double>("SigPartXEnd", 0), 100);
    EXPECT_EQ(signal.Get<double>("SigPartDeltaX", 1), 1);
    EXPECT_EQ(signal.Call<double>("GetMinYValue", 0, 100), -50);
    EXPECT_EQ(signal.Call<double>("GetMaxYValue", 0, 100), 50);
    signal.Put("EnableFill", true);
    EXPECT_FALSE(signal.Get<bool>("EnableFill"));
    signal.Put("Marker", 3);
    // The marker is remembered while it is hidden: -1 is read until ShowMarker is on, and then the
    // 3 that was put before.
    EXPECT_EQ(signal.Get<int>("Marker"), -1);
    signal.Put("ShowMarker", true);
    EXPECT_EQ(signal.Get<int>("Marker"), 3);
    // A colour with 0x80 in its top byte is an index into the system colours. The signal has to
    // hand out the colour it stands for.
    signal.Put("Color", OleColor{0x80000000 + COLOR_BTNFACE});
    EXPECT_EQ(object->GetColor(), GetSysColor(COLOR_BTNFACE));
    // 70000 does not fit a short, so this shows that user info keeps a full int.
    signal.Put("UserInfo", 2, 70000);
    EXPECT_EQ(signal.Get<int>("UserInfo", 2), 70000);
}

TEST_F(SignalInterface, FormulasAndArithmetic) {
    other.Call("Inverse", signal);
    EXPECT_NEAR(other.Call<double>("GetValue", 0.05), -1.2494792, 1e-7);
    signal.Call("ClearFormula", 0);
    signal.Call("AddFormulaExponential", 0, 3, 1);
    signal.Call<CDispatchDriver>("Part", 0).Call("AddFormulaSinus", 2, 1, 0.5);
    // Formulas of one part add up, whether they were added through the signal or through the part
    // itself. At x = 1 the sine has the argument 1 * 1 + 0.5 = 1.5.
    EXPECT_NEAR(signal.Call<double>("GetValue", 1), 3 * std::exp(-1) + 2 * std::sin(1.5), 1e-9);
    EXPECT_TRUE(other.Call<bool>("Difference", signal, signal));
    EXPECT_NEAR(other.Call<double>("GetValue", 1), 0, 1e-12);
    // A missing operand, or an object that is not a signal, is refused with false.
    EXPECT_FALSE(other.Call<bool>("Sum", signal, CDispatchDriver()));
    EXPECT_FALSE(other.Call<bool>("Sum", signal, signal.Call<CDispatchDriver>("Part", 0)));

    other.Put("Type", 4);
    EXPECT_TRUE(other.Call<bool>("SetRefSignals", signal, signal));
    EXPECT_EQ(other.Call<double>("GetValueY", 1), signal.Call<double>("GetValue", 1));
    // The XY signal does not keep its references alive. Once the signal it refers to is gone, it
    // reads as 0.
    object = {};
    EXPECT_EQ(other.Call<double>("GetValueX", 1), 0);
}

TEST_F(SignalInterface, DataBlocks) {
    signal.Put("Type", 1);
    // The rows come unsorted and are placed by their X; the result is the number of points.
    EXPECT_EQ(signal.Call<int>("MergeDataBlock", MakeTable({{3, 30}, {1, 10}, {2, 20}})), 3);
    EXPECT_THAT(PointsOf(*object), ArePoints({{1, 10}, {2, 20}, {3, 30}}));
    // The left index is that of the last point at or before x. 0.5 lies before the first point and
    // gives -1, 2.5 lies between the points 1 and 2, and 9 is behind the last, 2.
    for (const auto& [x, left] : {std::pair(0.5, -1), {2.5, 1}, {9, 2}})
        EXPECT_EQ(signal.Call<int>("GetLeftIndex", x), left);

    // An array with one dimension, one of integers and one that lacks the third column are each
    // refused with -1.
    EXPECT_EQ(signal.Call<int>("InsertDataBlock", 0, MakeArray(std::vector<double>{1, 2})), -1);
    EXPECT_EQ(signal.Call<int>("InsertDataBlock", 0, MakeArray(VT_I4, {2, 2})), -1);
    EXPECT_EQ(signal.Call<int>("ReplaceDataBlock", 0, MakeTable({{1, 2}})), -1);
    // The third column names the index to write to. The row with 7 goes to index 10, so the three
    // points grow to 11.
    EXPECT_EQ(signal.Call<int>("ReplaceDataBlock", 0, MakeTable({{7, 70, 10}, {8, 80, 2}})), 11);
    EXPECT_EQ(signal.Call<double>("GetXDataLong", 10), 7);
    // Both ends are included, so 0 to 10 takes all 11 points, and the result is the number that
    // remains.
    EXPECT_EQ(signal.Call<int>("RemoveDataBlock", 0, 10), 0);

    signal.Put("InvalidY", -9999);
    signal.Call("SetValueArray", 0, MakeTable({{1, -9999}, {2, 5}}));
    // The number set as InvalidY is turned into NaN on the way in. GetValue shows the NaN, while
    // GetYData gives the host its own -9999 back, and the point still counts.
    EXPECT_TRUE(std::isnan(signal.Call<double>("GetValue", 1)));
    EXPECT_EQ(signal.Call<double>("GetYData", 0), -9999);
    EXPECT_EQ(signal.Call<int>("GetNumData"), 2);
}

TEST_F(SignalInterface, EquidistantBinaryStateAndBarValues) {
    signal.Put("SigPartType", 0, 2);
    signal.Call("SetValueArray", 0, MakeArray(std::vector<double>{1, 2}));
    // This put appends a third value to the part.
    signal.Put("SucceedingValue", 3);
    EXPECT_EQ(signal.Call<double>("GetValue", 0.1), 2);
    // The order matters: GetValue has set the running position to 0.1, the place of the second
    // value, so this read steps on to the third.
    EXPECT_EQ(signal.Get<double>("SucceedingValue"), 3);

    signal.Put("Type", 0);
    signal.Call("SetValue", 5, 1.9);
    signal.Call("SetReferenceValue", 7, -1);
    // A binary value holds from its sample on, so 8 still reads what was set at 5, with the 1.9
    // cut to 1.
    EXPECT_EQ(signal.Call<double>("GetValue", 8), 1);
    EXPECT_EQ(signal.Call<double>("GetReferenceValue", 8), -1);

    signal.Put("Type", 3);
    signal.Call("SetStateValue", 1, 4, "start");
    signal.Call("SetStateValue", 2, 5, "trip");
    // The state set at 1 is in force until the one at 2 replaces it, which at exactly 2 already
    // counts.
    EXPECT_EQ(signal.Call<std::string>("GetStateText", 1.5), "start");
    EXPECT_EQ(signal.Call<int>("GetStateMarker", 2), 5);

    signal.Put("Type", 7);
    EXPECT_TRUE(signal.Call<bool>("SetBarData", 2, 4.5, "third"));
    EXPECT_EQ(signal.Call<std::string>("GetTextData", 2), "third");
    EXPECT_EQ(signal.Call<double>("GetYData", 2), 4.5);
}

TEST_F(SignalInterface, PartHoldsAnExternalArrayUntilItIsRemoved) {
    const auto part = signal.Call<CDispatchDriver>("Part", 0);
    const auto samples = MakeCom<CHostSamples>();
    part.Put("Type", 2);
    // Neither call may attach anything: a signal does not supply samples, and the second call
    // differs from the working one below in its start index and its last argument.
    part.Call("SetExternalYArray", signal, 0, 10, 0);
    part.Call("SetExternalYArray", OpaqueArgument{samples->Unknown()}, 0, 10, 1);
    EXPECT_EQ(signal.Call<int>("GetNumData"), 0);
    part.Call("SetExternalYArray", OpaqueArgument{samples->Unknown()}, 2, 10, 0);
    // The array is read from its element 2 on. Of the 10 samples asked for, only 12, 13 and 14
    // exist, so index 3 is past the end and reads as 0.
    EXPECT_EQ(part.Call<double>("GetYData", 0), 12);
    EXPECT_EQ(part.Call<double>("GetYData", 3), 0);

    // Release returns the count that remains, so the pair reads it without changing it. The test
    // holds one reference and the part the second.
    const auto referenceCount = [&] { return samples->AddRef(), samples->Release(); };
    EXPECT_EQ(referenceCount(), 2u);
    // Changing the type discards the parts, and with the part goes its hold on the samples. The
    // driver that still points to the part then gets an error.
    signal.Put("Type", 1);
    EXPECT_EQ(referenceCount(), 1u);
    EXPECT_THROW(part.Call("ClearAll"), CComError);
}

TEST_F(SignalInterface, SurvivesHostileArguments) {
    const auto axis = MakeOwned<CQZAxis>(&owner);
    // The two signals are among the possible arguments, so a signal can also be handed to itself.
    CHostileClient client(
        {nullptr, signal.Dispatch(), other.Dispatch(), DispatchOf(axis.get()), MakeCom<CHostSamples>()->Unknown()});
    for (int round = 0; round < 20000 && !HasFailure(); ++round) {
        CQZSignal& target = round % 2 ? *object : *otherObject;
        client.CallAnyMember(*DispatchOf(&target).Get(), CQZSignal::Members());
        // Earlier calls may have left the signal without parts, so the part is looked up again in
        // each round.
        if (round % 3 == 0 && target.GetPart(0))
            client.CallAnyMember(*DispatchOf(target.GetPart(0)).Get(), CQZSignalPart::Members());
        if (round % 50 == 0) {
            client.CallAnyMember(*DispatchOf(axis.get()).Get(), CQZAxis::Members());
            // Ticks are computed from whatever limits the random puts have left, extreme ones
            // among them.
            axis->CalcTicks(false, 500, 30);
            CArchive stored;
            // Whatever state the calls have led to must be stored in a form that loads again. A
            // CFormatError is not caught here and would fail the test.
            stored << target;
            CArchive loading(stored.Stored());
            loading >> target;
        }
    }
}

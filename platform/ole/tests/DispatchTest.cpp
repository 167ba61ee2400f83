/*
 * Tests a dispatch table as a script would use it. The fixture owns a CLamp and reaches it through
 * a CDispatchDriver, so arguments and results travel as variants. The tests check results, error
 * codes and the lamp's count of changes, which shows whether a refused call had any effect.
 */
#include "platform/ole/Dispatch.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/ole/DispatchDriver.h"

namespace {

enum class Shade : short { Dark, Light };

class CLamp : public CExposed {
public:
    static const DispatchTable<CLamp>& Members();

    // Receives the weight given to a stored property in the table, so a put of Width adds 10.
    void OnChanged(int weight) { changes += weight; }

    int changes = 0;
    Owned<CLamp> spare;

private:
    // The mask keeps any index within the two slots: 3 and -1 both reach slot 1.
    int GetSlot(short index) const { return m_slots[index & 1]; }
    void SetSlot(short index, int value) { m_slots[index & 1] = value; }
    std::string Repeat(std::string_view text, short times) {
        // Counts each level of the recursion, so two repetitions add 3, and even a call with zero
        // times leaves a trace.
        ++changes;
        return times > 0 ? std::string(text) + Repeat(text, static_cast<short>(times - 1)) : "";
    }

    short m_width = 1;
    OleColor m_color{};
    Shade m_shade = Shade::Dark;
    int m_slots[2] = {};
};

double SumOfColumn(CLamp&, const VARIANT& table, int column) {
    const auto view = CArrayView<double>::Of(table);
    // The view is empty when the elements are not doubles, and -1 reports that.
    return view ? std::accumulate(view->Column(column).begin(), view->Column(column).end(), 0.0) : -1;
}

// Being a member lets the table name private fields and methods. It is built once, on first use.
const DispatchTable<CLamp>& CLamp::Members() {
    static const DispatchTable<CLamp> members(
        IID_IFont,
        {
            Stored(1, "Width", &CLamp::m_width, 10),
            Stored(2, "Color", &CLamp::m_color),
            Property(3, "Shade", &CLamp::m_shade),
            Property(4, "Slot", &CLamp::GetSlot, &CLamp::SetSlot),
            Method(5, "Repeat", &CLamp::Repeat),
            Method(6, "Spare", [](CLamp& lamp) { return lamp.spare.get(); }),
            Method(7, "IsSpare", [](CLamp& lamp, const CLamp* other) { return other && other == lamp.spare.get(); }),
            Method(8, "Double", [](CLamp&, IUnknown*, int& value) { value *= 2; }),
            Method(9, "SumOfColumn", SumOfColumn),
            Method(10, "Throw", [](CLamp&) { throw std::bad_alloc(); }),
        });
    return members;
}

class Dispatch : public testing::Test {
protected:
    Owned<CLamp> m_lamp = MakeOwned<CLamp>();
    CDispatchDriver m_driver{DispatchOf(m_lamp.get())};
};

// Passes a variable by reference, as scripts do. The result only points at the variable, which
// must outlive it.
Variant ReferenceTo(VARIANT& variable) {
    Variant reference;
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &variable;
    return reference;
}

}  // namespace

TEST_F(Dispatch, CoercesArgumentsAsScriptsPassThem) {
    // Names match in any case, and the string becomes the short that the field holds.
    m_driver.Put("wIDTH", "7");
    EXPECT_EQ(m_driver.Get<Variant>(1).vt, VT_I2);
    EXPECT_EQ(m_driver.Get<int>(1), 7);
    EXPECT_EQ(m_lamp->changes, 10);

    // This is 0x80000005, which does not fit a signed 32-bit integer and therefore comes as a
    // double.
    m_driver.Put("Color", 2147483653.0);
    EXPECT_EQ(m_driver.Get<OleColor>("Color"), OleColor{0x80000005});

    // The index is a double behind a reference and must still arrive as the short 1.
    Variant variable(1.0);
    m_driver.Put("Slot", ReferenceTo(variable), 42);
    EXPECT_EQ(m_driver.Call<int>("Slot", 1), 42);
    // The character outside ASCII has to survive the way to a wide string and back.
    EXPECT_EQ(m_driver.Call<std::string>("Repeat", "\xB5s", 2), "\xB5s\xB5s");
}

TEST_F(Dispatch, RefusesBadCallsAndChangesNothing) {
    EXPECT_EQ(ComBoundary([&] { m_driver.Call("Missing"); }), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ComBoundary([&] { m_driver.Call(99); }), DISP_E_MEMBERNOTFOUND);
    // Shade can be read but not put, and below, Repeat can be called but not read.
    EXPECT_EQ(ComBoundary([&] { m_driver.Put("Shade", 1); }), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(ComBoundary([&] { m_driver.Get<int>("Repeat", "a", 1); }), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(ComBoundary([&] { m_driver.Call("Repeat", "a"); }), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(ComBoundary([&] { m_driver.Call("Repeat", "a", "b"); }), DISP_E_TYPEMISMATCH);
    // 40000 is beyond 32767, the largest short.
    EXPECT_EQ(ComBoundary([&] { m_driver.Put("Width", 40000); }), DISP_E_OVERFLOW);
    EXPECT_EQ(ComBoundary([&] { m_driver.Call("Throw"); }), E_OUTOFMEMORY);
    // Repeat counts on entry and Width on being put, so zero proves that no refused call got that
    // far.
    EXPECT_EQ(m_lamp->changes, 0);
}

TEST_F(Dispatch, WritesReferencesBackAndLeavesHandlesAlone) {
    // No object lives at this address, so a call through the pointer, even to count a reference,
    // would likely crash.
    const OpaqueArgument handle{reinterpret_cast<void*>(0x1234)};
    int number = 4;
    m_driver.Call("Double", handle, &number);
    EXPECT_EQ(number, 8);

    // The string is converted to 21, doubled, and written back to the caller's variable.
    Variant variable("21");
    m_driver.Call("Double", handle, ReferenceTo(variable));
    EXPECT_EQ(FromVariant<int>(variable), 42);
}

TEST_F(Dispatch, ReadsTablesColumnByColumn) {
    Variant table = MakeArray(VT_R8, {3, 2});
    // Column 1 receives 1, 2 and 3, which sum to 6, and column 0 is left at its zeros.
    for (LONG row = 0; row < 3; ++row) {
        LONG indexes[] = {row, 1};
        double value = row + 1;
        SafeArrayPutElement(table.parray, indexes, &value);
    }
    EXPECT_EQ(m_driver.Call<double>("SumOfColumn", ReferenceTo(table), 1), 6);
    EXPECT_EQ(m_driver.Call<double>("SumOfColumn", table, 0), 0);
    EXPECT_EQ(m_driver.Call<double>("SumOfColumn", MakeArray(VT_I4, {3, 2}), 0), -1);
}

TEST_F(Dispatch, ObjectsKeepTheirIdentityAndOutliveTheirOwnerInert) {
    EXPECT_FALSE(m_driver.Call<CDispatchDriver>("Spare"));
    m_lamp->spare = MakeOwned<CLamp>();
    const auto spare = m_driver.Call<CDispatchDriver>("Spare");
    EXPECT_EQ(spare.Dispatch(), m_driver.Call<CDispatchDriver>("Spare").Dispatch());
    EXPECT_TRUE(m_driver.Call<bool>("IsSpare", spare));

    ComPtr<IDispatch> foreign;
    // A system font has IDispatch too but is no CLamp, so it must not be mistaken for one.
    ASSERT_EQ(OleCreateFontIndirect(nullptr, IID_IDispatch, &foreign), S_OK);
    EXPECT_FALSE(m_driver.Call<bool>("IsSpare", foreign));

    // The lamp goes while the driver still holds its dispatch object, which must then refuse calls
    // instead of reaching freed memory.
    m_lamp->spare = {};
    EXPECT_EQ(ComBoundary([&] { spare.Put("Width", 2); }), RPC_E_DISCONNECTED);
    // The owner's spare is null by now, so an argument that arrived as null would equal it but for
    // the null check in IsSpare.
    EXPECT_FALSE(m_driver.Call<bool>("IsSpare", spare));
}

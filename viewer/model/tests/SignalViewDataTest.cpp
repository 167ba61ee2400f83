/*
 * Checks how signals are filed into diagrams, how ranges grow, how diagrams are reordered and what
 * an archive carries. The tests add signals by number and mostly compare the outline, which shows
 * the order of diagrams and of the signals in them at once.
 */
#include "viewer/model/SignalViewData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Archive.h"
#include "record/VDEWData.h"
#include "viewer/frame/language/tests/ScopedLanguage.h"

namespace {

class SignalViewDataTest : public testing::Test {
protected:
    // The standard names, units and colors of signal numbers come from this table, so it must be
    // filled before a signal is added.
    SignalViewDataTest() { CVDEWData::InitializeVDEWData(); }

    void AddAnalog(int number, const char* unit, std::int16_t node = 0, const SignalRange& range = {}) {
        data.AddSignal(CSignalID::Make(0, number, ValueType::Instantaneous, node), "", unit, range);
    }

    void Add(ValueType type, int number, const char* name = "") {
        data.AddSignal(CSignalID::Make(0, number, type), name, "", {});
    }

    /// Each diagram as its name and the numbers of its signals.
    std::string Outline() const {
        std::string text;
        for (const auto& diagram : data.Diagrams()) {
            text += "[" + diagram.name + ":";
            for (const tSignalItem& item : diagram.items)
                text += " " + std::to_string(item.id.number);
            text += "]";
        }
        return text;
    }

    CSignalViewData data;
};

}  // namespace

TEST_F(SignalViewDataTest, ThePhysicalSortGroupsThreeOfAUnitAndNode) {
    data.SetSortMode(SortMode::Physical);
    AddAnalog(1, "A");
    AddAnalog(1, "A", 1);
    AddAnalog(1001, "V");
    // Given without a unit, it still joins the currents, because its number has A as the standard
    // unit.
    AddAnalog(2, "");
    AddAnalog(5, "V");  // Does not join a first signal that has no standard unit.
    AddAnalog(3, "A");
    AddAnalog(4, "A");
    AddAnalog(1002, "V");
    AddAnalog(1003, "A");  // Goes to the first diagram with room, whatever the node.
    AddAnalog(1004, "Hz");
    EXPECT_EQ(Outline(),
              "[Current signals: 1 2 3][Current signals: 1 1003][Voltage signals: 1001 1002][Voltage signals: 5]"
              "[Current signals: 4][: 1004]");

    // Name, unit and color were all derived from the number, as AddAnalog passes an empty name.
    const tSignalItem& item = data.Diagrams()[0].items[1];
    EXPECT_EQ(std::tuple(item.name, item.unit, item.color), std::tuple("IL2", "A", MakeColor(0, 127, 0)));
}

TEST_F(SignalViewDataTest, RangesIncludeZeroAndEverySignal) {
    data.SetSortMode(SortMode::Physical);
    AddAnalog(1, "A", 0, {{20, 50}, {2, 5}});
    EXPECT_EQ(data.Diagrams()[0].range, (SignalRange{{0, 50}, {0, 5}}));
    AddAnalog(2, "A", 0, {{-10, 30}, {-1, 7}});
    // The identifier is already filed, so this call must add no second item and must not widen the
    // range to 99.
    AddAnalog(2, "A", 0, {{-99, 99}, {-99, 99}});
    EXPECT_EQ(data.Diagrams()[0].range, (SignalRange{{-10, 50}, {-1, 7}}));
    EXPECT_EQ(Outline(), "[Current signals: 1 2]");

    // An end that no axis can show is left out, as a primary value beyond the largest double.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    AddAnalog(3, "A", 0, {{-20, kInfinity}, {-kInfinity, std::nan("")}});
    // Each end is judged by itself: -20 is taken while the infinite ends and the NaN beside it are
    // dropped.
    EXPECT_EQ(data.Diagrams()[0].range, (SignalRange{{-20, 50}, {-1, 7}}));
}

TEST_F(SignalViewDataTest, StatesComeFirstAndBinariesLast) {
    const ScopedLanguage language("IDS_BINARY_OUTPUTS\tRelais\n");
    Add(ValueType::Instantaneous, 1, "own name");
    Add(ValueType::Binary, 6000);
    Add(ValueType::Binary, 2000);
    Add(ValueType::State, 3000);
    Add(ValueType::Instantaneous, 2);
    // Signals added from here on must find their diagrams at the new positions: 6001 joins 6000,
    // which has moved behind the analog signals.
    data.Reorder();
    for (const int number : {5500, 5999, 2001, 6001})
        Add(ValueType::Binary, number);
    Add(ValueType::State, 3001);
    EXPECT_EQ(Outline(),
              "[State signals: 3000 3001][own name: 1][IL2: 2][Relais: 6000 6001][Binary inputs: 2000 5500 5999 2001]");

    const auto& inputs = data.Diagrams()[4].items;
    // Inputs are named from 5500 on, so 5999 is BE500, and outputs from 6000 on. Number 2000 is
    // filed as an input too but has no such name and adds nothing to this text.
    EXPECT_EQ(inputs[0].name + inputs[1].name + inputs[2].name + data.Diagrams()[3].items[0].name, "BE1BE500BA1");
}

TEST_F(SignalViewDataTest, ArchivesAndAssignmentCarryAllButTheSortMode) {
    data.SetSortMode(SortMode::Physical);
    AddAnalog(1, "A", 0, {{-1, 2}, {-3, 4}});
    Add(ValueType::Binary, 5500);
    data.SetShown(1, false);
    CArchive out;
    data.Serialize(out);

    CSignalViewData loaded;
    CArchive in(out.Stored());
    loaded.Serialize(in);
    CSignalViewData assigned;
    // Must stay apart from the declaration: an initialization would run the copy constructor,
    // which takes over the sort mode as well.
    assigned = data;
    for (CSignalViewData* copy : {&loaded, &assigned}) {
        // A copy must know the identifiers it holds, or this repeated signal would be filed a
        // second time.
        copy->AddSignal(data.Diagrams()[1].items[0].id, "", "", {});
        EXPECT_TRUE(std::ranges::equal(copy->Diagrams(), data.Diagrams()));
        EXPECT_EQ(copy->GetSortMode(), SortMode::OneSignalPerDiagram);
    }

    // Every shorter part of the archive must be refused, down to the empty one, and none may
    // disturb what was loaded before.
    for (std::size_t size = 0; size < out.Stored().size(); ++size) {
        CArchive cut(Bytes(out.Stored()).first(size));
        EXPECT_THROW(loaded.Serialize(cut), CFormatError);
    }
    EXPECT_TRUE(std::ranges::equal(loaded.Diagrams(), data.Diagrams()));
}

TEST_F(SignalViewDataTest, TheFirstArchiveVersionHoldsOnlyIdentifiers) {
    CArchive out;
    out << 1 << 1 << 1 << 2 << std::string("old") << DiagramKind::Analog;
    CSignalID::Make(0, 7, ValueType::Locus).Serialize(out);
    CSignalID::Make(0, 8, ValueType::Binary).Serialize(out);

    CArchive in(out.Stored());
    data.Serialize(in);
    EXPECT_EQ(Outline(), "[old: 7 8]");
    // This version stores no kinds, so they follow from the value type of each identifier, even
    // within an analog diagram. The unit keeps its default.
    EXPECT_EQ(data.Diagrams()[0].items[0].kind, SignalKind::Locus);
    EXPECT_EQ(data.Diagrams()[0].items[1].kind, SignalKind::Binary);
    EXPECT_EQ(data.Diagrams()[0].unit, "<empty>");
}

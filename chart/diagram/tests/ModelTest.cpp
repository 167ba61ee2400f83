/*
 * Checks what a diagram does with its type, its signals and its axes, and how a postfix signal
 * filter is evaluated. Each diagram test starts from the fixture's diagram with two signals of its
 * own, while ControlSignal adds signals that belong to the control and are only borrowed by a
 * diagram. That split of ownership decides which signals a diagram deletes and which ones merely
 * leave it. Steps within a test build on each other, so their order matters.
 */
#include "chart/diagram/SignalFilter.h"
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

class DiagramModel : public DiagramFixture {
protected:
    // The reference has to survive later calls, since tests add more signals while they still hold
    // earlier ones.
    CQZSignal& ControlSignal(SignalType type = SignalType::Composite) {
        CQZSignal& signal = owner.signals.Add();
        signal.SetSignalType(type);
        return signal;
    }
};

TEST_F(DiagramModel, TypeAppliesItsPresets) {
    EXPECT_EQ(diagram.GetNumSignals(), 2);
    EXPECT_THAT(RangeOf(*diagram.YAxis(0)), IsRange(-100, 100));
    EXPECT_EQ(diagram.XAxis().GetType(), kAxisAtOrigin);

    // Keeps the signal object alive past its deletion by the diagram, so that IsDetached can still
    // be asked.
    const auto oldSignal = KeepAlive(Signal(0));
    diagram.SetNumYAxis(3);
    diagram.SetType(DiagramType::Binary);
    EXPECT_TRUE(oldSignal->IsDetached());
    EXPECT_EQ(diagram.GetNumYAxis(), 1);
    EXPECT_EQ(diagram.XAxis().GetType(), kAxisBottomOrLeft);
    EXPECT_THAT(RangeOf(*diagram.YAxis(0)), IsRange(0, 0));
    EXPECT_EQ(diagram.YAxis(0)->GetDivisions(), 1);
    EXPECT_EQ(diagram.GetRect(), (CRect{0, 0, 1500, -350}));
    EXPECT_EQ(Signal(1).GetSignalType(), SignalType::Binary);

    diagram.SetType(DiagramType::State);
    EXPECT_FALSE(diagram.XAxis().IsEnabled());
    diagram.SetType(DiagramType::Time);
    EXPECT_TRUE(diagram.XAxis().IsEnabled());
    // Going back to Time enables the X axis again, but the Y axis stays disabled.
    EXPECT_FALSE(diagram.YAxis(0)->IsEnabled());
}

TEST_F(DiagramModel, EachTypeTakesItsOwnSignals) {
    // Pairs a diagram type with the signal codes out of 0 to 8 that it accepts. All rows run on
    // the same diagram, so each also starts with what the row before left behind.
    const std::pair<int, std::vector<int>> cases[] = {{1, {1, 2, 4, 8}}, {2, {0}}, {3, {3}}, {4, {}},
                                                      {5, {1, 2, 4}},    {6, {7}}, {9, {}}};
    for (const auto& [type, expected] : cases) {
        diagram.SetType(static_cast<DiagramType>(type));
        std::vector<int> taken;
        for (int code = 0; code <= 8; ++code) {
            if (diagram.AddSignal(&ControlSignal(static_cast<SignalType>(code))))
                taken.push_back(code);
        }
        EXPECT_EQ(taken, expected) << type;
        diagram.RemoveUnfitSignals();
        // The diagram's own two signals count as well: type 1 takes four codes and ends with 6. A
        // type that takes none ends with 0.
        EXPECT_EQ(diagram.GetNumSignals(), expected.empty() ? 0 : 2 + CountOf(expected)) << type;
    }
}

TEST_F(DiagramModel, NumSignalsDeletesOnlyItsOwnAndRetypesAll) {
    CQZSignal& foreign = ControlSignal();
    diagram.AddSignal(&foreign);
    // Makes the borrowed signal unfit after it was added; the next SetNumSignals must turn it
    // back.
    foreign.SetSignalType(SignalType::State);
    diagram.SetNumSignals(4);
    EXPECT_EQ(foreign.GetSignalType(), SignalType::Composite);

    diagram.SetNumSignals(1);
    EXPECT_EQ(diagram.OwnedSignals().Count(), 1);
    EXPECT_FALSE(foreign.IsDetached());
}

TEST_F(DiagramModel, DeletedSignalLeavesEveryDiagramOfTheModule) {
    CFakeDiagramOwner otherControl;
    CQZDiagram& viewer = otherControl.AddDiagram();
    // The band belongs to the viewer but refers to signals of another control's diagram, so
    // deletions there have to reach it too.
    CQZSignal& band = *viewer.GetSignal(0);
    band.SetSignalType(SignalType::Band);
    ASSERT_TRUE(band.SetRefSignals(&Signal(0), &Signal(1)));
    for (CQZSignal* signal : {&Signal(0), &Signal(1), &ControlSignal()})
        ASSERT_TRUE(viewer.AddSignal(signal));

    // The viewer holds 2 own and 3 borrowed signals. This leaves 4, deleting the control's signal
    // leaves 3, and deleting the first diagram takes Signal(0) away and leaves 2.
    EXPECT_TRUE(viewer.RemoveSignalObject(&Signal(1)));
    EXPECT_FALSE(viewer.RemoveSignalObject(&Signal(1)));
    EXPECT_EQ(diagram.GetNumSignals(), 2);

    owner.signals.Resize(0);
    EXPECT_EQ(viewer.GetNumSignals(), 3);
    // Destroys the fixture's diagram, so nothing below may use diagram or Signal().
    owner.diagrams.clear();
    EXPECT_EQ(viewer.GetNumSignals(), 2);
    EXPECT_EQ(band.GetRefSignal(0), nullptr);
}

TEST_F(DiagramModel, ExchangeKeepsThePlaceAndDeletesAnOwnedSignal) {
    CQZDiagram& other = owner.AddDiagram();
    const auto replaced = KeepAlive(Signal(0));
    other.AddSignal(replaced.get());
    diagram.Selection().SelectSignal(0, true);
    CQZSignal& replacement = ControlSignal();

    // Refused in turn: a replacement that the diagram already holds, one of an unfit type, and a
    // signal to replace that is not in this diagram.
    EXPECT_FALSE(diagram.ExchangeSignal(&Signal(0), &Signal(1)));
    EXPECT_FALSE(diagram.ExchangeSignal(&Signal(0), &ControlSignal(SignalType::Binary)));
    EXPECT_FALSE(diagram.ExchangeSignal(other.GetSignal(0), &replacement));
    EXPECT_TRUE(diagram.ExchangeSignal(&Signal(0), &replacement));
    EXPECT_EQ(&Signal(0), &replacement);
    // The selection goes with the place, not with the signal, so the replacement takes it over.
    EXPECT_TRUE(diagram.Selection().IsSignalSelected(0));
    EXPECT_TRUE(replaced->IsDetached());
    // The other diagram had borrowed the replaced signal as its third; the deletion takes it out
    // there too.
    EXPECT_EQ(other.GetNumSignals(), 2);

    owner.signals.Resize(0);
    EXPECT_EQ(diagram.GetNumSignals(), 1);

    diagram.SetType(DiagramType::TextPoints);
    EXPECT_FALSE(diagram.ExchangeSignal(&Signal(0), &ControlSignal(SignalType::Bar)));
}

TEST_F(DiagramModel, SignalFindsTheAxisOfItsUnit) {
    SetRoundPlot(diagram);
    diagram.SetNumYAxis(2);
    diagram.YAxis(0)->SetUnit("V");
    diagram.YAxis(1)->SetUnit("A");

    Signal(0).SetYUnit("kA");
    EXPECT_EQ(diagram.GetAxisIndexOfSignal(Signal(0)), 1);
    // 0.05 kA are 50 A. On an axis from -100 to 100 that is three quarters of the way up a plot
    // from -500 to -100, hence -200.
    EXPECT_EQ(diagram.CursorValueToPoint({50, 0.05}, Signal(0)), (CPoint{500, -200}));

    // No axis shares this base unit, so the signal falls back to the first axis and its values are
    // taken unscaled.
    Signal(0).SetYUnit("kW");
    EXPECT_EQ(diagram.GetAxisIndexOfSignal(Signal(0)), 0);
    EXPECT_EQ(diagram.GetUnitFactor(Signal(0)), 1);
}

TEST_F(DiagramModel, ConversionsSurviveMissingAxesAndAnEmptyPlot) {
    // The plot is still empty here, so there is no scale to convert with and the answer is the
    // start of both ranges.
    EXPECT_EQ(diagram.PixelToValue({5, 5}, 0), (ValuePoint{0, -100}));

    SetRoundPlot(diagram);
    diagram.SetNumYAxis(3);
    diagram.YAxis(2)->SetRange(0, 4);
    EXPECT_EQ(diagram.GetValueAtPoint({250, 200}, 2), (ValuePoint{25, 3}));
    EXPECT_EQ(diagram.GetValueAtPoint({250, 200}, 3).y, 0);
    // The current axis is already the one with the range 0 to 4; the first axis would give 50
    // here.
    EXPECT_EQ(diagram.GetValueAtPoint({250, 200}, kCurrentYAxis).y, 3);
    // Values far outside are held at the plot's corner, as they would not fit into integer
    // coordinates.
    EXPECT_EQ(diagram.ValueToPoint({1e300, -1e300}, 0), (CPoint{1000, -500}));

    // Removing the current axis must not leave a stale index: 50 is the reading of the first axis.
    diagram.SetCurrentYAxis(2);
    diagram.SetNumYAxis(1);
    EXPECT_EQ(diagram.PixelToValue({0, -200}, kCurrentYAxis).y, 50);
    diagram.SetNumYAxis(0);
    // Without a Y axis a value lands at middle height, and the way back gives a Y of 0.
    EXPECT_EQ(diagram.ValueToPoint({50, 7}, 0), (CPoint{500, -300}));
    EXPECT_EQ(diagram.PixelToValue({500, -200}, 0), (ValuePoint{50, 0}));
}

TEST(SignalFilter, EvaluatesPostfixExpressions) {
    CQZSignal signal;
    signal.SetUserInfoAt(0, 5);
    signal.SetUserInfoAt(1, 7);
    // A step with an index from 0 compares that user info with its value; index -1 marks an
    // operator, whose value selects and, or, not.
    const FilterStep yes = {0, 5}, no = {1, 8}, both = {-1, 0}, either = {-1, 1}, negate = {-1, 2}, unknown = {-1, 3};
    // An unknown operator is skipped. An operator that lacks an operand fails the whole filter,
    // even if a true step follows, and an empty filter matches nothing.
    const std::pair<std::vector<FilterStep>, bool> cases[] = {
        {{yes, {1, 7}, both}, true}, {{yes, no, both}, false},
        {{yes, no, either}, true},   {{no, no, either}, false},
        {{no, negate}, true},        {{yes, no}, false},
        {{yes, unknown}, true},      {{yes, either}, false},
        {{negate, yes}, false},      {{}, false},
    };
    for (int index = 0; index < CountOf(cases); ++index)
        EXPECT_EQ(MatchesFilter(signal, cases[index].first), cases[index].second) << index;
}

}  // namespace

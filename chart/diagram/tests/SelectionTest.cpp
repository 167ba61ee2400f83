/*
 * Checks how clicks and keys select signals in the legend and when the selection is shown. The
 * selection works with a caret, where the keys stand, and an anchor, where a range with Shift
 * starts; the fixture keeps both between calls, as the caller would. Selecting the whole diagram
 * is a state of its own, apart from the signals.
 */
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

/// Eight signals in a legend of three columns.
class DiagramSelection : public DiagramFixture {
protected:
    DiagramSelection() {
        diagram.SetNumSignals(8);
        // The rows are 0 1 2, 3 4 5 and 6 7, so the cell below 5 is empty.
        for (int index = 0; index < 8; ++index)
            diagram.ShownSignals()[index].legendCell = {index % 3, index / 3};
    }

    // Joins the indexes without separators, which is unambiguous only while they have one digit.
    std::string Selected() const {
        std::string indexes;
        for (int index = 0; index < diagram.GetNumSignals(); ++index)
            indexes += selection.IsSignalSelected(index) ? std::to_string(index) : "";
        return indexes;
    }
    bool Press(Key key, KeyFlags flags = 0) { return selection.OnKeyDown(key, caret, anchor, flags); }

    CDiagramSelection& selection = diagram.Selection();
    int caret = kWholeDiagram;
    int anchor = kWholeDiagram;
};

TEST_F(DiagramSelection, Clicks) {
    EXPECT_EQ(selection.SelectSignals(0, anchor, 0), 0);
    EXPECT_EQ(selection.SelectSignals(5, 0, kControlKey), 5);
    // A plain click on a signal that is already selected keeps the others selected.
    selection.SelectSignals(0, 5, 0);
    EXPECT_EQ(Selected(), "05");

    // Shift selects the rectangle of cells between anchor and click, here two columns by three
    // rows, and drops 5, which lies outside.
    EXPECT_EQ(selection.SelectSignals(7, 0, kShiftKey), 0);
    EXPECT_EQ(Selected(), "013467");
    selection.SelectSignals(2, 0, 0);
    EXPECT_EQ(Selected(), "2");
    EXPECT_TRUE(selection.IsSelected());
    selection.SelectSignals(2, 2, kControlKey);
    EXPECT_FALSE(selection.IsSelected());
}

TEST_F(DiagramSelection, BadIndexIsIgnoredAndBadAnchorIsNone) {
    selection.SelectSignals(1, anchor, 0);
    selection.SelectSignals(8, 0, 0);
    // Without a valid anchor there is no range, so 4 is simply added.
    selection.SelectSignals(4, 99, kShiftKey);
    caret = 99;
    Press(Key::Space);
    EXPECT_EQ(Selected(), "14");
    Press(Key::Down);
    EXPECT_EQ(caret, 7);
}

TEST_F(DiagramSelection, KeysWalkTheLegend) {
    EXPECT_FALSE(Press(Key::Down));
    EXPECT_TRUE(Press(Key::Right));
    EXPECT_EQ(Selected(), "0");
    EXPECT_FALSE(Press(Key::Up));

    Press(Key::Right, kShiftKey);
    Press(Key::Down, kShiftKey);
    EXPECT_EQ(Selected(), "0134");
    // Control moves the caret without selecting; Space then toggles the signal there and makes it
    // the anchor.
    Press(Key::Right, kControlKey);
    EXPECT_EQ(Selected(), "0134");
    Press(Key::Space, kControlKey);
    EXPECT_EQ(Selected(), "01345");
    EXPECT_EQ(anchor, 5);

    Signal(2).SetEnabled(false);
    // Above 5 is the disabled signal 2 and below it no cell, so the caret cannot move.
    EXPECT_FALSE(Press(Key::Up));
    EXPECT_FALSE(Press(Key::Down));

    caret = 3;
    EXPECT_TRUE(Press(Key::Left));
    EXPECT_EQ(caret, kWholeDiagram);
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(selection.IsSelected());
}

TEST_F(DiagramSelection, ShowsOnlyWithDisplayAndFocus) {
    selection.SelectSignals(1, anchor, 0);
    selection.SetFocused(true);
    selection.EnableSelectionDisplay(true);
    // Focus given before the display was enabled does not count and has to be set again.
    EXPECT_FALSE(selection.IsHighlighted(1));

    owner.level = Redraw::None;
    selection.SetFocused(true);
    EXPECT_EQ(owner.level, Redraw::Diagrams);
    EXPECT_TRUE(selection.IsHighlighted(1));
    EXPECT_FALSE(selection.IsHighlighted(0));

    selection.SetShowCaret(true);
    EXPECT_FALSE(selection.GetCaretRect());
    selection.SetCaret(kWholeDiagram);
    EXPECT_EQ(selection.GetCaretRect(), (CRect{0, -6, 1500, -694}));
    diagram.SetStyle(DiagramStyle::Legend, true);
    EXPECT_EQ(selection.GetCaretRect()->bottom, -688);

    selection.SetHideSelection(true);
    EXPECT_FALSE(selection.IsHighlighted(1));
    EXPECT_FALSE(selection.GetCaretRect());
}

}  // namespace

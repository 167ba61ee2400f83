/*
 * Drives a grid inside a parent window with messages, keys and mouse actions, then checks its
 * pixels, texts, focus and notifications. The fixture starts each test with four rows and four
 * columns, the first of each fixed, and the focus on cell (1, 1). The parent records every
 * finished edit that the grid reports and can refuse it, so the tests can tell a reported edit
 * from one that ended silently.
 */
#include <gtest/gtest.h>

#include "platform/grid/GridCtrl.h"
#include "tools/testing/Desktop.h"

namespace {

class CGridParent : public TestWindow {
public:
    using TestWindow::TestWindow;

    std::vector<CellId> edits;
    bool refuse = false;

private:
    std::optional<LRESULT> OnNotify(NMHDR& header) override {
        if (header.code != GVN_ENDLABELEDIT)
            return std::nullopt;
        // The notification header is the start of the larger structure, so the cast is valid only
        // for this code, checked above.
        edits.push_back(reinterpret_cast<NM_GRIDVIEW&>(header).cell);
        return refuse;
    }
};

class Grid : public testing::Test {
protected:
    Grid() {
        m_grid.Create(m_parent.GetClientRect(), m_parent.Handle(), 1);
        m_grid.SetRowCount(4);
        m_grid.SetColumnCount(4);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        m_grid.SetFocusCell(1, 1);
        m_grid.Focus();
    }

    // Looked up anew for each key, because the first character typed into the grid opens an editor
    // that takes the focus.
    static CWindow Focused() { return CWindow(GetFocus()); }

    static void Type(std::string_view text, int lastKey) {
        for (const char c : text)
            Focused().Send(WM_CHAR, c);
        PressKey(Focused(), lastKey);
    }

    CGridParent m_parent{{420, 120}};
    // Declared after the parent, so it is destroyed before it.
    CGridCtrl m_grid;
};

}  // namespace

TEST_F(Grid, PaintsColoursAndSwatchesAndFitsItsColumns) {
    constexpr Color kYellow = MakeColor(255, 255, 0);
    m_grid.SetItemText(0, 1, "Time");
    m_grid.SetItemText(1, 0, "#255#Cursor 1");
    m_grid.SetItemText(1, 1, "12.5000 ms");
    m_grid.SetItemText(1, 2, "A signal with a long name");
    m_grid.SetComboCell(1, 2);
    m_grid.SetItemBkColour(2, 3, kYellow);
    m_grid.AutoSizeColumns();
    // Column 2 has the longer text and also room for a combo button.
    EXPECT_GT(m_grid.GetColumnWidth(2), 2 * m_grid.GetColumnWidth(1));
    m_grid.ExpandColumnsToFit();
    EXPECT_EQ(m_grid.GetCellRect(0, 3).value().right, 420);

    const CPicture picture(m_grid);
    SaveSnapshot(picture, "grid");
    const CRect coloured = m_grid.GetCellRect(2, 3).value();
    EXPECT_EQ(picture.BoundsOf(kYellow), (CRect{coloured.left, coloured.top, coloured.right - 1, coloured.bottom - 1}));
    // The swatch is 10 pixels square, and its frame takes one pixel on each side.
    EXPECT_EQ(picture.CountPixels(MakeColor(255, 0, 0), m_grid.GetCellRect(1, 0).value()), 8 * 8);

    const CRect header = m_grid.GetCellRect(0, 1).value();
    // Dropping the right border of column 1 at 33 pixels from its left edge makes the column 33
    // wide.
    Drag(m_grid, {header.right, 5}, {header.left + 33, 5});
    EXPECT_EQ(m_grid.GetColumnWidth(1), 33);
}

TEST_F(Grid, AnEditIsAcceptedRefusedOrCancelled) {
    Type("5 ms", VK_RETURN);
    EXPECT_EQ(m_grid.GetItemText(1, 1), "5 ms");
    Type("cancelled", VK_ESCAPE);
    PressKey(m_grid, VK_F2);
    // F2 opens the editor on the present text. Return without a change reports nothing, so the
    // count stays at the one edit from "5 ms".
    Type("", VK_RETURN);
    EXPECT_EQ(m_parent.edits.size(), 1u);

    m_parent.refuse = true;
    // The refused text is dropped, yet the Down key still moves the focus to (2, 1).
    Type("5 V", VK_DOWN);
    EXPECT_EQ(m_grid.GetItemText(1, 1), "5 ms");
    EXPECT_EQ(m_grid.GetFocusCell(), (CellId{2, 1}));

    m_grid.SetItemReadOnly(2, 1, true);
    // The focus is now on the read-only cell, so the character opens no editor and adds no third
    // edit.
    Type("x", VK_RETURN);
    EXPECT_EQ(m_parent.edits, (std::vector<CellId>{{1, 1}, {1, 1}}));
    EXPECT_EQ(GetFocus(), m_grid.Handle());
}

TEST_F(Grid, AComboCellTellsEntriesOfOneTextApart) {
    CGridBtnCellCombo& combo = *m_grid.SetComboCell(2, 2);
    combo.AddItem("<None>", -1);
    combo.AddItem("IL1", 10);
    combo.AddItem("IL1", 11);
    m_grid.SetItemText(2, 2, "<None>");

    Click(m_grid, m_grid.GetCellRect(2, 2).value().Center());
    // From "<None>" two steps down lead to the second "IL1". Its data, 11, is what tells it from
    // the first. Nothing is reported until Return.
    PressKey(Focused(), VK_DOWN);
    PressKey(Focused(), VK_DOWN);
    EXPECT_TRUE(m_parent.edits.empty());
    PressKey(Focused(), VK_RETURN);
    EXPECT_EQ(m_grid.GetItemText(2, 2), "IL1");
    EXPECT_EQ(combo.GetSelItemData(), 11);

    // With the mouse, in the dropped list.
    PressKey(m_grid, VK_F2);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(GetFocus(), &info));
    // The point lies in the first entry of the list, "<None>" with the data -1.
    Click(CWindow(info.hwndList), {5, 5});
    EXPECT_EQ(combo.GetSelItemData(), -1);
    EXPECT_EQ(m_parent.edits.size(), 2u);
    EXPECT_FALSE(IsWindowVisible(info.hwndList));
}

TEST_F(Grid, ScrollsPastItsFixedCellsAndSurvivesShrinking) {
    m_grid.SetRowCount(50);
    m_grid.SetColumnCount(10000);
    PressKey(m_grid, VK_END);
    EXPECT_EQ(m_grid.GetFocusCell(), (CellId{1, 9999}));
    EXPECT_LE(m_grid.GetCellRect(1, 9999).value().right, m_grid.GetClientRect().right);
    EXPECT_EQ(m_grid.GetCellRect(1, 0).value().left, 0);
    // Column 1 has scrolled away behind the fixed column, so the cell has no rectangle.
    EXPECT_FALSE(m_grid.GetCellRect(1, 1));

    m_grid.Send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_LE(m_grid.GetCellRect(49, 0).value().bottom, m_grid.GetClientRect().bottom);

    // Leaves an editor open in column 9999 while the grid shrinks to two columns; the edit must
    // end without a report.
    Focused().Send(WM_CHAR, 'x');
    m_grid.SetColumnCount(2);
    m_grid.SetRowCount(2);
    PumpMessages();
    EXPECT_TRUE(m_parent.edits.empty());
    EXPECT_TRUE(m_grid.GetCellRect(1, 1));
    EXPECT_EQ(m_grid.GetClientRect(), m_parent.GetClientRect()) << "no scroll bar is left";
}

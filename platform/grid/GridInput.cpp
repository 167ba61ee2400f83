/*
 * Turns mouse, wheel, scroll bar and key messages into scrolling, column sizing, focus moves and
 * edits. An edit runs from BeginEdit(), which lays an editor window over the focus cell and
 * records it in m_activeEditor, to EndEdit(), which clears that record and hands an accepted text
 * to Commit(). The editor's messages lead back to the grid in three ways: keys through
 * CEditor::OnKey(), a list choice through OnCommand(), and the loss of focus through WM_KILLFOCUS.
 * Whichever comes first ends the edit, and the others then find no active editor.
 */
#include <utility>

#include "platform/base/ScopedValue.h"
#include "platform/grid/GridCtrl.h"
#include "platform/grid/GridEditor.h"

namespace {

constexpr int kBorderReach = 3;
constexpr int kNarrowestColumn = 8;
constexpr int kListRows = 14;

}  // namespace

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(Handle());
        Paint(dc, dc.InvalidRect());
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims that the background is done, so the old pixels stay until WM_PAINT and do not
        // flicker.
        return TRUE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TouchCell(m_focus);
        return 0;
    case WM_GETDLGCODE:
        // Without these a dialog would use the arrow keys to move between its controls. Tab is not
        // claimed, so in a dialog it leaves the grid unless an editor passes it to OnKey().
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT || !ColumnBorderAt(ToClient(GetPointerPosition())))
            break;
        SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(PointFromParam(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        // The drag started in row 0, which is fixed and so does not scroll away. With the column's
        // left edge at 100, a pointer at 150 gives a width of 50, and one at 103 gives the minimum
        // of 8.
        if (const auto rect = m_sizedColumn ? GetCellRect(0, *m_sizedColumn) : std::nullopt)
            SetColumnWidth(*m_sizedColumn, std::max(PointFromParam(lParam).x - rect->left, kNarrowestColumn));
        return 0;
    case WM_LBUTTONUP:
        if (m_sizedColumn)
            ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        // ReleaseCapture() sends this message, so a drag ends here both on release of the button
        // and when another window takes the capture.
        m_sizedColumn.reset();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnScroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    case WM_KEYDOWN:
        if (OnKey(static_cast<int>(wParam)))
            return 0;
        break;
    case WM_CHAR:
        // Control characters such as Backspace or Escape start no edit.
        if (wParam >= ' ')
            BeginEdit(static_cast<char>(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

std::optional<int> CGridCtrl::ColumnBorderAt(CPoint point) const {
    if (m_rows.FixedCount() == 0 || point.y >= m_rows.SizeOf(0))
        return std::nullopt;
    // A border can be caught from both sides: a right edge at 100 answers to x from 97 to 103, and
    // it is the column on its left that gets sized. If several borders are in reach, the leftmost
    // wins.
    const auto column = m_columns.FindVisible(
        GetClientRect().Width(), [&](const auto& span) { return std::abs(span.end - point.x) <= kBorderReach; });
    return column ? std::optional(column->index) : std::nullopt;
}

void CGridCtrl::OnButtonDown(CPoint point, bool isDoubleClick) {
    // This goes before the hit tests because a commit runs the parent's handler, which may change
    // the layout.
    Focus();  // Ends an edit.
    if (const auto column = ColumnBorderAt(point)) {
        if (isDoubleClick)
            return AutoSizeColumn(*column);
        SetCapture(Handle());
        m_sizedColumn = column;
        return;
    }

    const CSize room = GetClientRect().Size();
    // The spans ascend, so the first one that ends beyond the point holds it. Past the last cell
    // there is none.
    const auto row = m_rows.FindVisible(room.cy, [&](const auto& span) { return point.y < span.end; });
    const auto column = m_columns.FindVisible(room.cx, [&](const auto& span) { return point.x < span.end; });
    if (!row || !column || IsFixed({row->index, column->index}))
        return;
    // Taken before the focus moves: a text cell is edited on a press when it already had the
    // focus, a combo cell on the first press.
    const bool hadFocus = m_focus == CellId{row->index, column->index};
    SetFocusCell(row->index, column->index);
    if (hadFocus || GetComboCell(row->index, column->index))
        BeginEdit();
}

void CGridCtrl::OnScroll(int bar, int request) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &info);
    CGridAxis& axis = bar == SB_HORZ ? m_columns : m_rows;
    const int page = std::max(static_cast<int>(info.nPage), 1);
    int position = axis.Position();
    switch (request) {
    case SB_LINEUP:
    case SB_LINEDOWN:
        position += request == SB_LINEUP ? -1 : 1;
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        position += request == SB_PAGEUP ? -page : page;
        break;
    case SB_TOP:
    case SB_BOTTOM:
        // Count() lies beyond the last position; ScrollTo() clamps it, as it does the steps above.
        position = request == SB_TOP ? 0 : axis.Count();
        break;
    case SB_THUMBTRACK:
        // The position in the message itself has only 16 bits, this one has 32.
        position = info.nTrackPos;
        break;
    }
    const CSize room = GetClientRect().Size();
    axis.ScrollTo(position, bar == SB_HORZ ? room.cx : room.cy);
    OnLayoutChanged();
}

bool CGridCtrl::OnKey(int key) {
    // Leaves out the fixed rows and one more, as the last may be only partly in view: 12 visible
    // rows with 1 fixed give a page of 10.
    const int page = std::max(CountOf(m_rows.Visible(GetClientRect().Height())) - m_rows.FixedCount() - 1, 1);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        MoveFocus(key == VK_UP ? -1 : 1, 0);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        MoveFocus(0, key == VK_LEFT ? -1 : 1);
        return true;
    case VK_TAB:
        MoveFocus(0, IsKeyDown(VK_SHIFT) ? -1 : 1);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        MoveFocus(key == VK_PRIOR ? -page : page, 0);
        return true;
    case VK_HOME:
    case VK_END:
        MoveFocus(0, key == VK_HOME ? -GetColumnCount() : GetColumnCount());
        return true;
    case VK_RETURN:
    case VK_F2:
        BeginEdit();
        return true;
    }
    return false;
}

void CGridCtrl::MoveFocus(int rows, int columns) {
    const auto step = [](const CGridAxis& axis, int from, int by) {
        // The lower bound is applied last because it can exceed the upper one, where std::clamp()
        // would be undefined. With 3 rows, all fixed, the result is 3: a focus outside the table,
        // which BeginEdit() turns down.
        return std::max(std::min(from + by, axis.Count() - 1), axis.FixedCount());
    };
    SetFocusCell(step(m_rows, m_focus.row, rows), step(m_columns, m_focus.column, columns));
    EnsureVisible(m_focus.row, m_focus.column);
}

void CGridCtrl::BeginEdit(char typed) {
    const Cell* cell = FindCell(m_focus);
    if (!cell || cell->readOnly || IsFixed(m_focus) || m_activeEditor)
        return;
    EnsureVisible(m_focus.row, m_focus.column);
    // The rectangle is read only after scrolling, which may have moved the cell.
    const auto rect = GetCellRect(m_focus.row, m_focus.column);
    if (!rect)
        return;

    m_editedCell = m_focus;
    if (cell->combo)
        return BeginChoice(*cell, *rect);

    CEditor& editor = *m_textEditor;
    if (!editor.HasWindow())
        editor.Create({.className = "EDIT", .style = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, .parent = Handle()});
    editor.SetFont(m_font.get());
    editor.SetText(typed ? std::string(1, typed) : cell->text);
    // After a typed character the caret stands behind it, so the next one is appended. Otherwise
    // the whole text is selected and typing replaces it.
    editor.Send(EM_SETSEL, typed ? 1 : 0, -1);
    editor.Move(*rect);
    editor.Show();
    editor.Focus();
    // Set only once the editor is in place, since OnLayoutChanged() ends an edit whose editor is
    // not at its cell.
    m_activeEditor = &editor;
}

void CGridCtrl::BeginChoice(const Cell& cell, const CRect& rect) {
    CEditor& list = *m_listEditor;
    if (!list.HasWindow())
        list.Create({.className = "COMBOBOX", .style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, .parent = Handle()});
    list.SetFont(m_font.get());
    list.Send(CB_RESETCONTENT);
    const auto& items = cell.combo->m_items;
    for (const auto& item : items)
        list.Send(CB_ADDSTRING, 0, item.text.c_str());

    // Among entries of one text, the one that was chosen.
    int shown = cell.combo->m_chosen;
    // With entries "A", "B", "A" and the third chosen, index 2 is kept, where a search would give
    // 0. A text that matches no entry yields the count, which selects nothing.
    if (!IsValidIndex(items, shown) || items[shown].text != cell.text)
        shown = static_cast<int>(std::ranges::find(items, cell.text, &CGridBtnCellCombo::Item::text) - items.begin());
    list.Send(CB_SETCURSEL, shown);

    // The height of a combo box includes its dropped list: a cell 20 high gives 20 + 14 * 20 =
    // 300.
    list.Move({rect.left, rect.top, rect.right, rect.bottom + kListRows * rect.Height()});
    list.Show();
    list.Focus();
    // This precedes the drop-down because OnCommand() ignores the list's notifications while no
    // editor is active.
    m_activeEditor = &list;
    list.Send(CB_SHOWDROPDOWN, TRUE);
}

bool CGridCtrl::OnCommand(int /*id*/, int code, HWND control) {
    if (!m_activeEditor || control != m_listEditor->Handle() || (code != CBN_SELENDOK && code != CBN_SELENDCANCEL))
        return false;
    // The arrow keys report each entry that they pass as chosen.
    if (code == CBN_SELENDCANCEL || !m_listEditor->IsBrowsing())
        EndEdit(code == CBN_SELENDOK);
    return true;
}

void CGridCtrl::EndEdit(bool accept) {
    // Cleared first, because moving the focus below sends WM_KILLFOCUS to the editor, which would
    // otherwise end the edit a second time.
    CEditor* editor = std::exchange(m_activeEditor, nullptr);
    if (!editor)
        return;
    const CellId id = std::exchange(m_editedCell, {});
    const int choice = editor == m_listEditor.get() ? static_cast<int>(editor->Send(CB_GETCURSEL)) : CB_ERR;
    // If the user has gone to another window, the focus stays there.
    if (GetFocus() == editor->Handle())
        Focus();
    editor->Show(SW_HIDE);

    // The cell may be gone by now, as when ResizeTable() ends the edit.
    Cell* cell = FindCell(id);
    if (!accept || !cell)
        return;
    if (!cell->combo) {
        // A text that was only looked at has fewer digits than the value behind it.
        if (editor->GetText() != cell->text)
            Commit(id, editor->GetText());
    } else if (IsValidIndex(cell->combo->m_items, choice)) {
        // Stored before the commit, so that the parent's handler already gets the new choice from
        // GetSelItemData().
        cell->combo->m_chosen = choice;
        Commit(id, cell->combo->m_items[choice].text);
    }
}

void CGridCtrl::Commit(CellId id, std::string text) {
    // Id and text are kept instead of a pointer to the cell, since the parent's handler may resize
    // the table; SetItemText() ignores a cell that no longer exists.
    const std::string before = GetItemText(id.row, id.column);
    SetItemText(id.row, id.column, std::move(text));
    const auto controlId = static_cast<UINT_PTR>(GetDlgCtrlID(Handle()));
    NM_GRIDVIEW notification{{Handle(), controlId, GVN_ENDLABELEDIT}, id};
    if (Parent().Send(WM_NOTIFY, controlId, &notification) != 0)
        SetItemText(id.row, id.column, before);
}

LRESULT CGridCtrl::CEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DefaultProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN: {
        if (OnKey(static_cast<int>(wParam)))
            return 0;
        // The list sends its notification from within the default handling, so the flag is up
        // exactly when OnCommand() asks for it.
        const ScopedValue browsing(m_browsing, true);
        return DefaultProc(message, wParam, lParam);
    }
    case WM_CHAR:
    case WM_MOUSEWHEEL: {
        if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB))
            return 0;  // Or the edit box would beep.
        const ScopedValue browsing(m_browsing, true);
        return DefaultProc(message, wParam, lParam);
    }
    case WM_KILLFOCUS:
        DefaultProc(message, wParam, lParam);
        // Tested after the default handling, during which a list may report its closing and
        // OnCommand() end the edit. Leaving the edit box accepts its text; leaving the list
        // discards the choice.
        if (m_grid.m_activeEditor == this)
            m_grid.EndEdit(this == m_grid.m_textEditor.get());
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CGridCtrl::CEditor::OnKey(int key) {
    const bool isText = this == m_grid.m_textEditor.get();
    // The list needs the up and down keys to move through its entries, so there only Tab goes on
    // to another cell.
    const bool movesOn = key == VK_TAB || (isText && (key == VK_UP || key == VK_DOWN));
    if (!movesOn && key != VK_RETURN && key != VK_ESCAPE)
        return false;
    // The edit ends before the focus moves on, so the text goes to the cell that was edited.
    m_grid.EndEdit(key != VK_ESCAPE);
    if (movesOn)
        m_grid.OnKey(key);
    return true;
}

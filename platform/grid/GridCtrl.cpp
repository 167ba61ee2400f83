/*
 * Keeps the cells, the two axes, the scroll bars and a running edit in step. A setter changes the
 * stored state and then either repaints one cell through TouchCell() or, when positions or the
 * whole look may change, calls OnLayoutChanged(), which sets the bars, invalidates the window and
 * ends an edit whose cell has moved. While m_redraw is off both skip their painting, so a bulk
 * change costs one layout when it is switched on again. The counts of the cells and of both axes
 * change together in ResizeTable(), so an index valid for one is valid for the other.
 */
#include "platform/grid/GridCtrl.h"

#include "platform/base/ScopedValue.h"
#include "platform/grid/GridEditor.h"

namespace {

/// The system draws a bar at once whenever it is set, so one that has not changed is left alone.
void SetScrollBar(HWND window, int bar, int maximum, UINT page, int position) {
    const SCROLLINFO wanted{sizeof wanted, SIF_RANGE | SIF_PAGE | SIF_POS, 0, maximum, page, position, 0};
    SCROLLINFO shown = wanted;
    if (!GetScrollInfo(window, bar, &shown) || shown.nMax != maximum || shown.nPage != page || shown.nPos != position)
        SetScrollInfo(window, bar, &wanted, TRUE);
}

}  // namespace

CGridCtrl::CGridCtrl()
    : m_lineColor(GetSysColor(COLOR_BTNSHADOW)),
      m_backgroundColor(GetSysColor(COLOR_BTNFACE)),
      m_textEditor(std::make_unique<CEditor>(*this)),
      m_listEditor(std::make_unique<CEditor>(*this)) {
    constexpr int kDefaultColumnWidth = 72;
    m_columns.SetAllSizes(kDefaultColumnWidth);
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    SetLogFont(font);
}

CGridCtrl::~CGridCtrl() {
    // Destroying the window can take the focus from an editor, whose WM_KILLFOCUS would then
    // commit the text and notify the parent. Without an active editor that handler does nothing.
    // The window goes here, while the members that its last messages use still exist.
    m_activeEditor = nullptr;
    DestroyWindow();
}

bool CGridCtrl::Create(const CRect& rect, HWND parent, int id, DWORD style) {
    return CWnd::Create({.className = RegisterWindowClass("PDGrid", CS_DBLCLKS),
                         .style = style | WS_CLIPCHILDREN,
                         .rect = rect,
                         .parent = parent,
                         .id = id});
}

void CGridCtrl::SetLogFont(const LOGFONTA& font) {
    constexpr int kRowPadding = 5;
    // The editor window uses the font that the next line deletes, so a running edit is dropped
    // first.
    EndEdit(false);
    m_font.reset(CreateFontIndirectA(&font));
    CClientDC dc(nullptr);
    const ScopedSelection selection(dc, m_font.get());
    m_rows.SetAllSizes(dc.GetTextMetrics().tmHeight + kRowPadding);
    OnLayoutChanged();
}

void CGridCtrl::SetRedraw(bool redraw) {
    m_redraw = redraw;
    OnLayoutChanged();
}

void CGridCtrl::SetRowCount(int count) {
    ResizeTable(std::max(count, 0), GetColumnCount());
}

void CGridCtrl::SetColumnCount(int count) {
    ResizeTable(GetRowCount(), std::max(count, 0));
}

void CGridCtrl::ResizeTable(int rows, int columns) {
    m_cells.resize(rows);
    for (std::vector<Cell>& row : m_cells)
        row.resize(columns);
    m_rows.SetCount(rows);
    m_columns.SetCount(columns);
    // With no edit running, m_editedCell is {-1, -1} and finds no cell either; EndEdit() then
    // returns at once.
    if (!FindCell(m_editedCell))
        EndEdit(false);
    OnLayoutChanged();
}

void CGridCtrl::SetFixedRowCount(int count) {
    m_rows.SetFixedCount(count);
    OnLayoutChanged();
}

void CGridCtrl::SetFixedColumnCount(int count) {
    m_columns.SetFixedCount(count);
    OnLayoutChanged();
}

const CGridCtrl::Cell* CGridCtrl::FindCell(CellId id) const {
    // The row is checked first, because the second test already indexes with it.
    const bool exists = IsValidIndex(m_cells, id.row) && IsValidIndex(m_cells[id.row], id.column);
    return exists ? &m_cells[id.row][id.column] : nullptr;
}

CGridCtrl::Cell* CGridCtrl::FindCell(CellId id) {
    return const_cast<Cell*>(std::as_const(*this).FindCell(id));
}

CGridCtrl::Cell* CGridCtrl::TouchCell(CellId id) {
    // Invalidating before the caller has made its change is fine, since WM_PAINT comes later
    // through the message queue. A cell out of view has no rectangle and needs no paint, but is
    // still returned.
    if (const auto rect = m_redraw ? GetCellRect(id.row, id.column) : std::nullopt)
        InvalidateRect(*rect, false);
    return FindCell(id);
}

std::string CGridCtrl::GetItemText(int row, int column) const {
    const Cell* cell = FindCell({row, column});
    return cell ? cell->text : "";
}

void CGridCtrl::SetItemText(int row, int column, std::string text) {
    if (const Cell* cell = FindCell({row, column}); cell && cell->text != text)
        TouchCell({row, column})->text = std::move(text);
}

void CGridCtrl::SetItemFormat(int row, int column, UINT format) {
    if (Cell* cell = TouchCell({row, column}))
        cell->format = format;
}

void CGridCtrl::SetItemBkColour(int row, int column, Color color) {
    if (Cell* cell = TouchCell({row, column}))
        cell->background = color;
}

void CGridCtrl::SetItemReadOnly(int row, int column, bool readOnly) {
    if (Cell* cell = FindCell({row, column}))
        cell->readOnly = readOnly;
}

CGridBtnCellCombo* CGridCtrl::SetComboCell(int row, int column) {
    // EndEdit() would look up the choice of the open list among the entries of the new, empty
    // combo, so the edit is dropped before the exchange. A second call for one cell frees the
    // object that the first returned.
    if (m_editedCell == CellId{row, column})
        EndEdit(false);
    Cell* cell = TouchCell({row, column});
    return cell ? (cell->combo = std::make_unique<CGridBtnCellCombo>()).get() : nullptr;
}

const CGridBtnCellCombo* CGridCtrl::GetComboCell(int row, int column) const {
    const Cell* cell = FindCell({row, column});
    return cell ? cell->combo.get() : nullptr;
}

void CGridCtrl::SetGridColor(Color lines) {
    m_lineColor = lines;
    OnLayoutChanged();
}

void CGridCtrl::SetBkColor(Color color) {
    m_backgroundColor = color;
    OnLayoutChanged();
}

void CGridCtrl::SetColumnWidth(int column, int width) {
    m_columns.SetSize(column, width);
    OnLayoutChanged();
}

void CGridCtrl::SetRowHeight(int row, int height) {
    m_rows.SetSize(row, height);
    OnLayoutChanged();
}

void CGridCtrl::AutoSizeColumn(int column) {
    if (column < 0 || column >= GetColumnCount())
        return;
    CClientDC dc(nullptr);
    const ScopedSelection selection(dc, m_font.get());
    // With columns but no rows the width stays 0, and SetSize() raises it to 1.
    int width = 0;
    for (const std::vector<Cell>& row : m_cells)
        width = std::max(width, MeasureCell(dc, row[column]));
    SetColumnWidth(column, width);
}

void CGridCtrl::AutoSizeColumns() {
    {
        // Each column would otherwise cause a layout of its own. The scope must close before the
        // call below, or that one would be skipped too.
        const ScopedValue quiet(m_redraw, false);
        for (int column = 0; column < GetColumnCount(); ++column)
            AutoSizeColumn(column);
    }
    OnLayoutChanged();
}

void CGridCtrl::ExpandColumnsToFit() {
    int spare = std::max(GetClientRect().Width() - m_columns.TotalSize(), 0);
    for (int column = 0; column < GetColumnCount(); ++column) {
        // Dividing what is left by the columns still to come loses no pixel to rounding: 10 spare
        // pixels over 3 columns give 3, 3 and 4. When the columns already fill the window, spare
        // is 0 and the widths stay.
        const int share = spare / (GetColumnCount() - column);
        m_columns.SetSize(column, GetColumnWidth(column) + share);
        spare -= share;
    }
    OnLayoutChanged();
}

void CGridCtrl::EnableVerticalScrollBar(bool enable) {
    m_verticalScrollBar = enable;
    OnLayoutChanged();
}

void CGridCtrl::SetFocusCell(int row, int column) {
    // Both the old and the new cell need a repaint. The old one may be {-1, -1}, which has no
    // rectangle.
    TouchCell(m_focus);
    m_focus = {row, column};
    TouchCell(m_focus);
}

void CGridCtrl::EnsureVisible(int row, int column) {
    const CSize room = GetClientRect().Size();
    m_rows.ScrollIntoView(row, room.cy);
    m_columns.ScrollIntoView(column, room.cx);
    OnLayoutChanged();
}

std::optional<CRect> CGridCtrl::GetCellRect(int row, int column) const {
    const CSize room = GetClientRect().Size();
    const auto y = m_rows.FindVisible(room.cy, [&](const auto& span) { return span.index == row; });
    const auto x = m_columns.FindVisible(room.cx, [&](const auto& span) { return span.index == column; });
    // A cell cut off by the edge of the window gets its full rectangle, which then reaches past
    // the client area.
    return x && y ? std::optional(CRect{x->begin, y->begin, x->end, y->end}) : std::nullopt;
}

void CGridCtrl::OnSize(CSize) {
    OnLayoutChanged();
}

void CGridCtrl::OnLayoutChanged() {
    // Showing or hiding a bar resizes the client area, and the WM_SIZE from that leads back here
    // through OnSize(); the flag stops the recursion.
    if (!m_redraw || !HasWindow() || m_updatingScrollBars)
        return;
    // This comes first because it may clamp the scroll positions, from which GetCellRect() works.
    UpdateScrollBars();
    Invalidate(false);
    if (!m_activeEditor)
        return;
    // An editor must not stay over a cell other than its own.
    const auto rect = GetCellRect(m_editedCell.row, m_editedCell.column);
    // Only the corner counts, so an edit survives when its cell merely changes size.
    if (!rect || rect->TopLeft() != m_activeEditor->GetRectInParent().TopLeft())
        EndEdit(false);
}

void CGridCtrl::UpdateScrollBars() {
    const ScopedValue updating(m_updatingScrollBars, true);
    const auto update = [this](int bar, CGridAxis& axis, int room, bool allowed) {
        // Scrolling to the present position clamps it again, as the room or the count may have
        // shrunk.
        axis.ScrollTo(axis.Position(), room);
        const int scrollable = allowed ? axis.Count() - axis.FixedCount() : 0;
        // The page is chosen so that the system's last thumb position, maximum - page + 1, equals
        // LastPosition(). With 99 scrollable rows and a last position of 89, the page is 10 and
        // the maximum 98, and 98 - 10 + 1 = 89. When everything fits, the page covers the whole
        // range and the system hides the bar.
        const int page = allowed ? scrollable - axis.LastPosition(room) : 0;
        SetScrollBar(Handle(), bar, std::max(scrollable - 1, 0), page, axis.Position());
    };
    // Either bar takes room from the other direction.
    for (int pass = 0; pass < 2; ++pass) {
        update(SB_HORZ, m_columns, GetClientRect().Width(), true);
        update(SB_VERT, m_rows, GetClientRect().Height(), m_verticalScrollBar);
    }
}

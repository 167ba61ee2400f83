#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Export.h"
#include "platform/grid/GridAxis.h"
#include "platform/win/DC.h"
#include "platform/win/Wnd.h"

#ifdef PDGrid06_EXPORTS
#define PDGRID_API MODULE_EXPORT
#else
#define PDGRID_API MODULE_IMPORT
#endif

struct CellId {
    int row = -1;
    int column = -1;

    bool operator==(const CellId&) const = default;
};

/// Sent to the parent in a WM_NOTIFY when the user has edited a cell, which by then holds the new text. A result
/// other than 0 refuses the edit and brings the old text back.
constexpr UINT GVN_ENDLABELEDIT = static_cast<UINT>(-106);

struct NM_GRIDVIEW {
    NMHDR header;
    CellId cell;
};

/// The choices of a cell that is edited with a drop-down list.
class CGridBtnCellCombo {
public:
    void AddItem(std::string text, LPARAM data) { m_items.push_back({std::move(text), data}); }
    /// Of the entry that the user chose; none before a choice.
    std::optional<LPARAM> GetSelItemData() const {
        return IsValidIndex(m_items, m_chosen) ? std::optional(m_items[m_chosen].data) : std::nullopt;
    }

private:
    friend class CGridCtrl;

    struct Item {
        std::string text;
        LPARAM data;
    };

    std::vector<Item> m_items;
    int m_chosen = -1;
};

/// A table of texts. Its first rows and columns can be fixed: they neither scroll nor take the focus.
/// A text "#255#Label" is drawn as a swatch of that colour and the label. A cell outside the table is ignored.
class PDGRID_API CGridCtrl : public CWnd {
public:
    CGridCtrl();
    ~CGridCtrl() override;

    bool Create(const CRect& rect, HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    /// Also gives every row the height that suits the font.
    void SetLogFont(const LOGFONTA& font);
    /// While it is off, changes neither paint nor move the scroll bars.
    void SetRedraw(bool redraw);

    int GetRowCount() const { return m_rows.Count(); }
    int GetColumnCount() const { return m_columns.Count(); }
    void SetRowCount(int count);
    void SetColumnCount(int count);
    void SetFixedRowCount(int count);
    void SetFixedColumnCount(int count);

    std::string GetItemText(int row, int column) const;
    void SetItemText(int row, int column, std::string text);
    /// DrawText flags.
    void SetItemFormat(int row, int column, UINT format);
    void SetItemBkColour(int row, int column, Color color);
    void SetItemReadOnly(int row, int column, bool readOnly);
    /// Makes the cell a combo cell without entries. The result is valid until the cell is removed.
    CGridBtnCellCombo* SetComboCell(int row, int column);
    /// Null for any other cell.
    const CGridBtnCellCombo* GetComboCell(int row, int column) const;

    void SetGridColor(Color lines);
    /// Of the area beyond the last row and column.
    void SetBkColor(Color color);

    int GetColumnWidth(int column) const { return m_columns.SizeOf(column); }
    void SetColumnWidth(int column, int width);
    void SetRowHeight(int row, int height);
    /// Makes the column as wide as its widest text.
    void AutoSizeColumn(int column);
    void AutoSizeColumns();
    /// Shares the room that is left over among the columns.
    void ExpandColumnsToFit();
    void EnableVerticalScrollBar(bool enable);

    CellId GetFocusCell() const { return m_focus; }
    void SetFocusCell(int row, int column);
    void EnsureVisible(int row, int column);
    /// In client coordinates; none when the cell is scrolled out of view.
    std::optional<CRect> GetCellRect(int row, int column) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(CSize client) override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    class CEditor;

    struct Cell {
        std::string text;
        UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
        std::optional<Color> background;
        bool readOnly = false;
        std::unique_ptr<CGridBtnCellCombo> combo;
    };

    const Cell* FindCell(CellId id) const;
    Cell* FindCell(CellId id);
    /// For a change that shows; null outside the table.
    Cell* TouchCell(CellId id);
    bool IsFixed(CellId id) const { return id.row < m_rows.FixedCount() || id.column < m_columns.FixedCount(); }
    void ResizeTable(int rows, int columns);
    void OnLayoutChanged();
    void UpdateScrollBars();

    // GridPainting.cpp
    void Paint(CDC& dc, const CRect& invalid) const;
    void PaintCell(CDC& dc, CellId id, const CRect& rect) const;
    int MeasureCell(const CDC& dc, const Cell& cell) const;

    // GridInput.cpp
    std::optional<int> ColumnBorderAt(CPoint point) const;
    void OnButtonDown(CPoint point, bool isDoubleClick);
    void OnScroll(int bar, int request);
    bool OnKey(int key);
    void MoveFocus(int rows, int columns);
    void BeginEdit(char typed = 0);
    void BeginChoice(const Cell& cell, const CRect& rect);
    void EndEdit(bool accept);
    void Commit(CellId id, std::string text);

    std::vector<std::vector<Cell>> m_cells;  // By row.
    CGridAxis m_rows;
    CGridAxis m_columns;
    Unique<HFONT> m_font;
    Color m_lineColor;
    Color m_backgroundColor;
    bool m_redraw = true;
    bool m_verticalScrollBar = true;
    bool m_updatingScrollBars = false;

    CellId m_focus;
    std::optional<int> m_sizedColumn;  // While its border is dragged.
    std::unique_ptr<CEditor> m_textEditor;
    std::unique_ptr<CEditor> m_listEditor;
    CEditor* m_activeEditor = nullptr;
    CellId m_editedCell;
};

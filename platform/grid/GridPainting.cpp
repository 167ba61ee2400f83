/*
 * Paints the part of the grid that has become invalid, through an off-screen bitmap if one is
 * available, and measures cells for the same layout. Paint clears the area, walks the visible rows
 * and columns and passes each cell that touches the area to PaintCell. PaintCell and MeasureCell
 * both split the cell text with ParseLabel and use the same margins, so a change to the drawn
 * layout needs the same change in the measured width.
 */
#include "platform/base/NumberText.h"
#include "platform/base/Text.h"
#include "platform/grid/GridCtrl.h"

namespace {

constexpr int kTextMargin = 4;
constexpr int kSwatchSize = 10;

struct Label {
    std::optional<Color> swatch;
    std::string_view text;
};

// "#255#Cursor 1" gives the swatch colour 255, which is red, and the text "Cursor 1". "#12" lacks
// the second '#', so it stays ordinary text. The label only views the argument, which must outlive
// it.
Label ParseLabel(std::string_view text) {
    if (text.size() < 3 || text[0] != '#' || !IsDigit(text[1]))
        return {std::nullopt, text};
    std::string_view rest = text.substr(1);
    const auto color = static_cast<Color>(ScanInt(rest).value_or(0)) & kWhite;
    return rest.starts_with('#') ? Label{color, rest.substr(1)} : Label{std::nullopt, text};
}

int ButtonWidth() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

void PaintFrame(CDC& dc, const CRect& rect, int systemColor) {
    const RECT area = ToWin(rect);
    FrameRect(dc.Handle(), &area, GetSysColorBrush(systemColor));
}

}  // namespace

void CGridCtrl::Paint(CDC& dc, const CRect& invalid) const {
    const CRect client = GetClientRect();
    CMemoryDC buffer(dc, invalid.Size());
    CDC& target = buffer.IsValid() ? buffer : dc;
    // The bitmap is just as large as the invalid rectangle; shifting its origin lets the cells be
    // drawn in client coordinates.
    buffer.SetWindowOrg(invalid.TopLeft());

    const ScopedSelection font(target, m_font.get());
    target.SetBkMode(TRANSPARENT);
    target.FillSolidRect(invalid, m_backgroundColor);
    const auto columns = m_columns.Visible(client.Width());
    for (const CGridAxis::Span& row : m_rows.Visible(client.Height())) {
        for (const CGridAxis::Span& column : columns) {
            const CRect rect{column.begin, row.begin, column.end, row.end};
            if (rect.Intersects(invalid))
                PaintCell(target, {row.index, column.index}, rect);
        }
    }
    if (buffer.IsValid())
        dc.BitBlt(invalid, buffer, invalid.TopLeft());
}

void CGridCtrl::PaintCell(CDC& dc, CellId id, const CRect& rect) const {
    const Cell& cell = *FindCell(id);
    const bool fixed = IsFixed(id);
    CRect face{rect.left, rect.top, rect.right - 1, rect.bottom - 1};  // Inside the grid lines.
    // The line colour fills the whole cell first. The face then covers all but the last pixel
    // column and row, which remain as grid lines.
    dc.FillSolidRect(rect, m_lineColor);
    dc.FillSolidRect(face, cell.background.value_or(GetSysColor(fixed ? COLOR_BTNFACE : COLOR_WINDOW)));
    if (id == m_focus && !fixed && GetFocus() == Handle())
        PaintFrame(dc, face, COLOR_HIGHLIGHT);

    if (cell.combo) {
        // The intersection keeps the button inside a column narrower than itself. The face may end
        // up empty below, which is why the text is drawn only after a check.
        RECT button = ToWin(CRect{face.right - ButtonWidth(), face.top, face.right, face.bottom}.Intersection(face));
        DrawFrameControl(dc.Handle(), &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
        face.right -= ButtonWidth();
    }

    face = face.Inflated(-kTextMargin, 0);
    const Label label = ParseLabel(cell.text);
    if (label.swatch) {
        const CRect swatch = CRect::FromSize({face.left, face.Center().y - kSwatchSize / 2}, {kSwatchSize, kSwatchSize})
                                 .Intersection(face);
        dc.FillSolidRect(swatch, *label.swatch);
        PaintFrame(dc, swatch, COLOR_BTNTEXT);
        face.left += kSwatchSize + kTextMargin;
    }

    // A number that is cut off must not pass for a smaller one.
    dc.SetTextColor(GetSysColor(fixed ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    if (!face.IsEmpty())
        dc.DrawText(label.text, face, cell.format | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A text 50 pixels wide with a swatch and no button needs 50 + 8 for the margins + 1 for the grid
// line + 14 for the swatch and its gap, 73 in all.
int CGridCtrl::MeasureCell(const CDC& dc, const Cell& cell) const {
    const Label label = ParseLabel(cell.text);
    return dc.GetTextExtent(label.text).cx + 2 * kTextMargin + 1 + (label.swatch ? kSwatchSize + kTextMargin : 0) +
           (cell.combo ? ButtonWidth() : 0);
}

#include "viewer/frame/GridView.h"

#include "viewer/frame/FrameResources.h"

namespace {

constexpr LOGFONTA kFont = {
    -11,           0, 0,      0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
    PROOF_QUALITY, 0, "Arial"};
constexpr Color kLineColor = MakeColor(128, 128, 128);

}  // namespace

bool CGridView::OnInitialUpdate() {
    if (!m_grid.Create(GetClientRect(), Handle(), IDC_GRID))
        return false;
    m_grid.SetLogFont(kFont);
    m_grid.SetBkColor(GetSysColor(COLOR_MENU));
    m_grid.SetGridColor(kLineColor);
    m_grid.SetRowCount(1);
    m_grid.SetColumnCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetFocusCell(1, 1);
    SetupGrid();
    return true;
}

void CGridView::OnSize(CSize client) {
    m_grid.Move(CRect::FromSize({}, client));
}

std::optional<LRESULT> CGridView::OnNotify(NMHDR& header) {
    if (header.idFrom != IDC_GRID || header.code != GVN_ENDLABELEDIT)
        return std::nullopt;
    return !OnEndEdit(reinterpret_cast<NM_GRIDVIEW&>(header).cell);
}

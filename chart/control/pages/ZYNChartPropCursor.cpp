/*
 * Binds the fields of the page to the control's properties by name, with the same six for either
 * cursor. The two colours are not part of that exchange: their buttons open the colour dialog,
 * which sets the property without waiting for the page to be applied.
 */
#include "chart/control/pages/ZYNChartPropCursor.h"

#include "chart/control/pages/PageResources.h"

CZYNChartPropCursor::CZYNChartPropCursor() : CChartPropertyPage(IDD_CURSOR_PAGE, IDS_CURSOR_PAGE) {}

void CZYNChartPropCursor::OnInitDialog() {
    for (const int id : {IDC_CURSOR1_STYLE, IDC_CURSOR2_STYLE})
        FillDropDownList(id, {"Durchgezogen", "Strich", "Punkt", "Strich Punkt", "Strich Punkt Punkt"});
    // A combo box can only select an entry that it already has, so the lists are filled before the
    // base class initialises the page.
    CChartPropertyPage::OnInitDialog();
}

void CZYNChartPropCursor::DoDataExchange(CDataExchange& exchange) {
    BindCheck(exchange, IDC_CURSOR1_ENABLED, "Cursor1Enabled");
    BindCheck(exchange, IDC_CURSOR1_INTERACTIVE, "Cursor1Interactive");
    BindCheck(exchange, IDC_CURSOR1_STICKED, "Cursor1Sticked");
    BindText<double>(exchange, IDC_CURSOR1_X, "Cursor1XValue");
    BindText<short>(exchange, IDC_CURSOR1_WIDTH, "Cursor1LineWidth");
    BindComboIndex(exchange, IDC_CURSOR1_STYLE, "Cursor1LineStyle");

    BindCheck(exchange, IDC_CURSOR2_ENABLED, "Cursor2Enabled");
    BindCheck(exchange, IDC_CURSOR2_INTERACTIVE, "Cursor2Interactive");
    BindCheck(exchange, IDC_CURSOR2_STICKED, "Cursor2Sticked");
    BindText<double>(exchange, IDC_CURSOR2_X, "Cursor2XValue");
    BindText<short>(exchange, IDC_CURSOR2_WIDTH, "Cursor2LineWidth");
    BindComboIndex(exchange, IDC_CURSOR2_STYLE, "Cursor2LineStyle");
}

bool CZYNChartPropCursor::OnCommand(int id, int code, HWND control) {
    if (code != BN_CLICKED || (id != IDC_CURSOR1_COLOR && id != IDC_CURSOR2_COLOR))
        return CChartPropertyPage::OnCommand(id, code, control);
    ChooseControlColor(id == IDC_CURSOR1_COLOR ? "Cursor1Color" : "Cursor2Color");
    return true;
}

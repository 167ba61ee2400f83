/*
 * Binds the general fields of the chart, such as caption, X range and X axis, to the control's
 * properties by name. The two colours bypass this exchange and are set as soon as the user has
 * chosen them.
 */
#include "chart/control/pages/ZYNChartPropPage.h"

#include "chart/control/pages/PageResources.h"

CZYNChartPropPage::CZYNChartPropPage() : CChartPropertyPage(IDD_GENERAL_PAGE, IDS_GENERAL_PAGE) {}

void CZYNChartPropPage::DoDataExchange(CDataExchange& exchange) {
    BindText<std::string>(exchange, IDC_CAPTION, "Caption");
    BindText<double>(exchange, IDC_X_BEGIN, "XBegin");
    BindText<double>(exchange, IDC_X_MIN, "XMin");
    BindText<double>(exchange, IDC_X_END, "XEnd");
    BindText<double>(exchange, IDC_X_MAX, "XMax");
    BindText<std::string>(exchange, IDC_X_NAME, "XName");
    BindText<std::string>(exchange, IDC_X_UNIT, "XUnit");
    BindText<short>(exchange, IDC_X_DIVISIONS, "XAxisDivisions");
    BindCheck(exchange, IDC_X_GRID_LINES, "ShowXGridLines");
    BindCheck(exchange, IDC_X_SCROLLBAR, "ShowXScrollbar");
    BindCheck(exchange, IDC_X_ZOOMING, "EnableXZooming");
    BindCheck(exchange, IDC_X_PANNING, "EnableXPanning");
}

bool CZYNChartPropPage::OnCommand(int id, int code, HWND control) {
    // Whatever is not a click on one of the two colour buttons goes on to the base class.
    if (code != BN_CLICKED || (id != IDC_DIAGRAM_COLOR && id != IDC_BACKGROUND_COLOR))
        return CChartPropertyPage::OnCommand(id, code, control);
    // The colour of the diagrams is the control's ForeColor.
    ChooseControlColor(id == IDC_DIAGRAM_COLOR ? "ForeColor" : "BackColor");
    return true;
}

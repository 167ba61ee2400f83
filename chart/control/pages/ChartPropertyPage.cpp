/*
 * Holds the helpers shared by the chart's pages: a colour chooser and a filler for combo boxes.
 */
#include "chart/control/pages/ChartPropertyPage.h"

#include "chart/control/ZYNChartCtrl.h"
#include "platform/win/CommonDialogs.h"

void CChartPropertyPage::ChooseControlColor(const char* property) {
    CZYNChartCtrl* control = CZYNChartCtrl::PropertyPageControl();
    if (!control)
        return;
    // The reference keeps the control while the dialog is open.
    const CDispatchDriver driver(QueryAs<IDispatch>(control->Unknown()));
    // The property is read and written by name through IDispatch, so one method can serve several
    // colours. Cancelling the dialog changes nothing and asks for no redraw.
    if (const auto color = AskColor(Handle(), TranslateColor(driver.Get<OleColor>(property)))) {
        driver.Put(property, OleColor{*color});
        control->RequestRedraw(Redraw::Diagrams);
    }
}

void CChartPropertyPage::FillDropDownList(int id, std::initializer_list<const char*> entries) const {
    for (const char* entry : entries)
        Item(id).Send(CB_ADDSTRING, 0, entry);
}

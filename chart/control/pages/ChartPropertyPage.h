#pragma once

#include <initializer_list>

#include "platform/ole/control/OlePropertyPage.h"

/// What the four pages of the chart share. Beyond the properties that they bind, they work on
/// CZYNChartCtrl::PropertyPageControl, and do nothing without one.
class CChartPropertyPage : public COlePropertyPage {
protected:
    using COlePropertyPage::COlePropertyPage;

    /// Lets the user choose a colour property of the control, and sets it at once.
    void ChooseControlColor(const char* property);
    void FillDropDownList(int id, std::initializer_list<const char*> entries) const;
};

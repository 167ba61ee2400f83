#pragma once

#include "chart/control/pages/ChartPropertyPage.h"

/// The general page: caption, X axis and colours.
class CZYNChartPropPage : public CChartPropertyPage {
public:
    CZYNChartPropPage();

private:
    void DoDataExchange(CDataExchange& exchange) override;
    bool OnCommand(int id, int code, HWND control) override;
};

#pragma once

#include "chart/control/pages/ChartPropertyPage.h"

/// The page of the two measuring cursors.
class CZYNChartPropCursor : public CChartPropertyPage {
public:
    CZYNChartPropCursor();

private:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& exchange) override;
    bool OnCommand(int id, int code, HWND control) override;
};

#pragma once

#include <array>

#include "platform/ole/control/OleControl.h"

/// The chart control. It is not marked safe for scripting, since its COMTRADE members read and write any path.
class CZYNChartCtrl : public COleControl {
public:
    static const ControlClass kClass;
    static const DispatchTable<CZYNChartCtrl>& Members();

    CZYNChartCtrl() : COleControl(kClass) {}

private:
    static constexpr int kPageCount = 6;

    const CDispatchMembers& GetDispatchMembers() const override { return Members(); }
    std::shared_ptr<void> GetDispatchTarget() override { return DispatchTarget(this); }
    void OnDraw(CDC& dc, const CRect& bounds, const CRect& invalid) override;
    void DoPropExchange(CPropExchange& exchange) override;
    std::vector<CLSID> GetPropPageIDs() const override;
    void AboutBox();

    std::array<bool, kPageCount> m_pageEnabled = {true, true, true, true, true, false};
};

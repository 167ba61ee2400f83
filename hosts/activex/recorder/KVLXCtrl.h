#pragma once

#include "hosts/activex/ActiveXDocControl.h"
#include "recorder/MainFrame.h"

/// The recorder as a control: a page script feeds it, and hears when recording starts and stops.
/// Until the control has its window, the methods do nothing and answer 0.
class CKVLXCtrl : public CActiveXDocControl {
public:
    static const ControlClass kClass;
    static const DispatchTable<CKVLXCtrl>& Members();

    CKVLXCtrl();

private:
    const CDispatchMembers& GetDispatchMembers() const override { return Members(); }
    std::shared_ptr<void> GetDispatchTarget() override { return DispatchTarget(this); }
    void OnCreateFrame() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    short AddSignal(short id, const std::string& name, const std::string& group, short type);
    void AddData(short id, double time, double value);
    short RemoveSignal(short id);
};

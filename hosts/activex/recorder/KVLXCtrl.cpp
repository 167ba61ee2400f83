/*
 * Connects a page's script with the recorder's main frame in both directions. Script calls arrive
 * through the dispatch table and are passed on to the frame, if there is one. Recording messages
 * arrive at the control's own window, which OnCreateFrame makes the frame's owner, and leave as
 * events.
 */
#include "hosts/activex/recorder/KVLXCtrl.h"

#include "hosts/activex/HostIds.h"

namespace {

// These numbers belong to the events interface, so they do not clash with methods 1 and 2 of the
// dispatch table.
constexpr DISPID kStartEvent = 1;
constexpr DISPID kStopEvent = 2;

}  // namespace

const ControlClass CKVLXCtrl::kClass = {
    .id = kKVLXIds.control,
    .progId = "KVLX.KVLXCtrl.1",
    .nameId = IDS_CONTROL_NAME,
    .bitmapId = IDB_TOOLBOX,
    .miscStatus = kWindowedControlStatus,
    .insertable = false,
    .eventsId = kKVLXIds.events,
};

const DispatchTable<CKVLXCtrl>& CKVLXCtrl::Members() {
    // The table is built on the first call and shared by all instances of the control; its entries
    // name members, not objects.
    static const DispatchTable<CKVLXCtrl> members(
        kKVLXIds.dispatch, {
                               Method(1, "AddSignal", &CKVLXCtrl::AddSignal),
                               Method(2, "AddData", &CKVLXCtrl::AddData),
                               Method(3, "RemoveSignal", &CKVLXCtrl::RemoveSignal),
                               Property(DISPID_READYSTATE, "ReadyState", &CKVLXCtrl::GetReadyState),
                               Method(DISPID_ABOUTBOX, "AboutBox", &CKVLXCtrl::AboutBox),
                           });
    return members;
}

CKVLXCtrl::CKVLXCtrl() : CActiveXDocControl(kClass, kKVLXIds.page) {}

void CKVLXCtrl::OnCreateFrame() {
    if (const auto frame = CreateFrame<CMainFrame>())
        frame->SetOwner(Handle());
}

LRESULT CKVLXCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The outer test lets just two messages through, so whatever is not a start must be a stop.
    // After the event the message still goes on to the base class.
    if (message == WM_RECORDING_STARTED || message == WM_RECORDING_STOPPED)
        FireEvent(message == WM_RECORDING_STARTED ? kStartEvent : kStopEvent);
    return CActiveXDocControl::WindowProc(message, wParam, lParam);
}

short CKVLXCtrl::AddSignal(short id, const std::string& name, const std::string& group, short type) {
    const auto frame = GetFrame<CMainFrame>();
    return frame ? frame->AddSignal(id, name, group, type) : short{0};
}

void CKVLXCtrl::AddData(short id, double time, double value) {
    if (const auto frame = GetFrame<CMainFrame>())
        frame->AddData(id, time, value);
}

short CKVLXCtrl::RemoveSignal(short id) {
    const auto frame = GetFrame<CMainFrame>();
    return frame ? frame->RemoveSignal(id) : short{0};
}

#include "recorder/MainFrame.h"

#include "platform/win/Resources.h"
#include "recorder/MeasureView.h"
#include "recorder/RecorderResources.h"
#include "recorder/SignalView.h"
#include "viewer/frame/ChildFrame.h"
#include "viewer/frame/PlugInToolBar.h"

namespace {

constexpr int kTableHeight = 200;

}  // namespace

void __stdcall InitKVLBaseDll(HINSTANCE host) {
    PinModuleAt(host);  // Its window procedure is on the stack under our dialogs.
}

CMainFrame::CMainFrame() : CPlugInFrame("KVLPlugin.txt") {}

CMainFrame::~CMainFrame() {
    RemoveViews();
}

short CMainFrame::AddSignal(short id, std::string_view name, std::string_view group, short type) {
    m_store.AddSignal(id, name, group, type);
    OnStoreChanged();
    return Saturate<short>(GetSignalCount());
}

void CMainFrame::AddData(short id, double time, double value) {
    m_store.AddData(id, time, value);
    OnStoreChanged();
}

short CMainFrame::RemoveSignal(short id) {
    m_store.RemoveSignal(id);
    return Saturate<short>(GetSignalCount());
}

const KVLSignal* CMainFrame::GetSignal(int index) const {
    return IsValidIndex(m_store.Signals(), index) ? m_store.Signals()[index].get() : nullptr;
}

const KVLSignal* CMainFrame::GetSignalByID(int id) const {
    return m_store.Find(id);
}

std::unique_ptr<CChildFrame> CMainFrame::MakeChildFrame() {
    return std::make_unique<CChildFrame>(std::make_unique<CMeasureView>(m_store), kTableHeight,
                                         std::make_unique<CSignalView>(m_store));
}

/// Invalidate would also erase the toolbar, which flickers when a page adds points all the time.
void CMainFrame::OnStoreChanged() {
    if (GetChildFrame())
        RefreshViews();
}

void CMainFrame::RefreshViews() {
    static_cast<CSignalView*>(GetChartView())->BuildChart();
    static_cast<CMeasureView&>(GetChildFrame()->GetUpperPane()).BuildTable(m_recording);
}

ToolBarLayout CMainFrame::GetToolBarLayout() const {
    constexpr TextId kSeparator = ToolBarLayout::kSeparator;
    return {"KVL PlugIn - Toolbar",
            {TEXT_ID(ID_FILE_PRINT), kSeparator, TEXT_ID(ID_COPY_TO_CLIPBOARD), kSeparator,
             TEXT_ID(ID_ZOOM_MODE_CHANGED), TEXT_ID(ID_OPTIMIZE), kSeparator, TEXT_ID(ID_DIAGRAM_SORTING), kSeparator,
             TEXT_ID(ID_RECORDING_REMOVE), TEXT_ID(ID_RECORDING_RESERVED)}};
}

ButtonState CMainFrame::GetButtonState(int command) const {
    switch (command) {
    case ID_RECORDING_REMOVE:
        return {.enabled = !m_recording && m_store.HasSamples()};
    case ID_RECORDING_RESERVED:
        return {.enabled = false};
    }
    return CPlugInFrame::GetButtonState(command);
}

int CMainFrame::GetSortCommand() const {
    return ID_PHYSICAL_SORT;
}

bool CMainFrame::OnCommand(int id, int code, HWND control) {
    switch (id) {
    case ID_RECORDING_START:
        OnRecordingStart();
        return true;
    case ID_RECORDING_STOP:
        OnRecordingStop();
        return true;
    case ID_RECORDING_REMOVE:
        OnRecordingRemove();
        return true;
    case ID_SHOW_PRIMARY_VALUES:
    case ID_SHOW_SECONDARY_VALUES:
        Invalidate(false);  // Either way the values are shown as the page gave them.
        return true;
    case ID_PHYSICAL_SORT:
    case ID_ONE_SIGNAL_PER_DIAGRAM:
        return true;  // The page does the grouping.
    }
    return CPlugInFrame::OnCommand(id, code, control);
}

void CMainFrame::OnRecordingStart() {
    m_recording = true;
    Owner().Send(WM_RECORDING_STARTED);
}

void CMainFrame::OnRecordingStop() {
    m_recording = false;
    Owner().Send(WM_RECORDING_STOPPED);
}

void CMainFrame::OnRecordingRemove() {
    m_store.RemoveSamples();
    OnStoreChanged();
}

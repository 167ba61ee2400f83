#pragma once

#include "recorder/Export.h"
#include "recorder/SignalStore.h"
#include "viewer/frame/PlugInFrame.h"

// Sent to the frame's owner, or else to its parent, before the command returns.
constexpr UINT WM_RECORDING_STARTED = WM_USER + 1;
constexpr UINT WM_RECORDING_STOPPED = WM_USER + 2;

/// Tells the library which module hosts it, which then stays loaded.
RECORDER_API void __stdcall InitKVLBaseDll(HINSTANCE host = ThisModule());

/// The recorder, as a host sees it. Every call may also come before InitializeView.
class RECORDER_API CMainFrame : public CPlugInFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    /// Type 1 is analog, any other binary. Returns the number of signals.
    short AddSignal(short id, std::string_view name, std::string_view group, short type);
    /// Stores the point whether recording is on or off.
    void AddData(short id, double time, double value);
    /// Returns the number of signals that are left. The change shows at the next Invalidate, signal or point.
    short RemoveSignal(short id);

    int GetSignalCount() const { return CountOf(m_store.Signals()); }
    /// These two give null when there is no such signal.
    const KVLSignal* GetSignal(int index) const;
    const KVLSignal* GetSignalByID(int id) const;
    double GetXMin() const { return m_store.GetXMin(); }
    double GetXMax() const { return m_store.GetXMax(); }

    bool IsRecording() const { return m_recording; }
    void SetOwner(HWND owner) { m_owner = CWindow(owner); }

protected:
    std::unique_ptr<CChildFrame> MakeChildFrame() override;
    ToolBarLayout GetToolBarLayout() const override;
    ButtonState GetButtonState(int command) const override;
    int GetSortCommand() const override;
    void RefreshViews() override;

    bool OnCommand(int id, int code, HWND control) override;

private:
    void OnStoreChanged();
    void OnRecordingStart();
    void OnRecordingStop();
    void OnRecordingRemove();
    CWindow Owner() const { return m_owner.HasWindow() ? m_owner : Parent(); }

    CSignalStore m_store;
    bool m_recording = false;
    CWindow m_owner;
};

#pragma once

#include "framework/Export.h"
#include "platform/win/Dialog.h"
#include "platform/win/ProgressCtrl.h"

/// A modeless progress dialog for a long operation on the user-interface thread. Its owner is disabled while it exists.
class FRAMEWORK_API CPDProgressDlg : public CDialog {
public:
    /// The caption is a string of the application's resources or of this library's; 0 for the standard one.
    explicit CPDProgressDlg(UINT captionId = 0);
    ~CPDProgressDlg() override;

    /// Without a parent the dialog belongs to the application's main window.
    bool Create(HWND parent);
    void DestroyWindow();
    void ReEnableParent();

    void SetRange(int lower, int upper) { m_progress.SetRange(lower, upper); }
    /// Returns the step before.
    int SetStep(int step) { return m_progress.SetStep(step); }

    // Each dispatches the waiting messages first, and returns the position before.
    int SetPos(int position);
    int OffsetPos(int distance);
    int StepIt();

    /// Dispatches the waiting messages, and tells whether the user has cancelled since the last call.
    bool CheckCancelButton();

protected:
    void OnInitDialog() override;
    void OnDestroy() override { ReEnableParent(); }
    void OnOK() override {}
    void OnCancel() override;

private:
    CProgressCtrl m_progress;
    UINT m_captionId;
    bool m_cancelled = false;
    CWindow m_disabledOwner;
};

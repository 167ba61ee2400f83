#pragma once

#include "platform/win/Dialog.h"
#include "platform/win/ProgressCtrl.h"

/// A modeless dialog with a progress bar and its percentage, which the user cannot close.
class CProgressDlg : public CDialog {
public:
    /// The title is the string of that id; for 0, that of the COMTRADE import.
    explicit CProgressDlg(UINT captionId = 0);

    void SetRange(int lower, int upper) { m_bar.SetRange(lower, upper); }
    void SetStep(int step) { m_bar.SetStep(step); }

    // These first dispatch the thread's waiting messages, so any client code may run. Each returns the position before.
    int StepIt();
    int SetPos(int position);
    int OffsetPos(int distance);

private:
    void OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void ShowPercentage(std::int64_t position);

    UINT m_captionId;
    CProgressCtrl m_bar;
};

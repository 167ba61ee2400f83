#include "framework/desktop/PDProgressDlg.h"

#include <utility>

#include "framework/FrameworkStrings.h"
#include "platform/desktop/WinApp.h"

CPDProgressDlg::CPDProgressDlg(UINT captionId)
    : CDialog(IDD_PROGRESS), m_captionId(captionId != 0 ? captionId : IDS_PROGRESS_CAPTION) {}

CPDProgressDlg::~CPDProgressDlg() {
    DestroyWindow();
}

bool CPDProgressDlg::Create(HWND parent) {
    if (HasWindow())
        return false;
    const HWND owner = GetSafeOwner(parent);
    if (owner && IsWindowEnabled(owner)) {
        m_disabledOwner = CWindow(owner);
        m_disabledOwner.Enable(false);
    }
    if (!CDialog::Create(owner))
        ReEnableParent();
    return HasWindow();
}

void CPDProgressDlg::DestroyWindow() {
    ReEnableParent();  // First, or the system would activate a window of another program.
    CDialog::DestroyWindow();
}

void CPDProgressDlg::ReEnableParent() {
    if (m_disabledOwner.HasWindow())
        std::exchange(m_disabledOwner, CWindow()).Enable(true);
}

int CPDProgressDlg::SetPos(int position) {
    PumpMessages();
    return m_progress.SetPos(position);
}

int CPDProgressDlg::OffsetPos(int distance) {
    PumpMessages();
    return m_progress.OffsetPos(distance);
}

int CPDProgressDlg::StepIt() {
    PumpMessages();
    return m_progress.StepIt();
}

bool CPDProgressDlg::CheckCancelButton() {
    PumpMessages();
    return std::exchange(m_cancelled, false);
}

void CPDProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_progress.Bind(Item(IDC_PROGRESS));
    const std::string own = LoadAppString(m_captionId);
    SetText(own.empty() ? GetFrameworkString(m_captionId) : own);
}

void CPDProgressDlg::OnCancel() {
    // The only button is the default one, but a stray Enter must not end a long operation.
    if (!IsKeyDown(VK_RETURN))
        m_cancelled = true;
}

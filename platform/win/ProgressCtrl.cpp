#include "platform/win/ProgressCtrl.h"

#include <commctrl.h>

#include <utility>

CProgressCtrl::CProgressCtrl() {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
}

void CProgressCtrl::Bind(CWindow control) {
    m_control = control;
    SetRange(m_lower, m_upper);
    SetStep(m_step);
    SetPos(m_lower);
}

void CProgressCtrl::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    m_control.Send(PBM_SETRANGE32, lower, upper);
}

int CProgressCtrl::SetStep(int step) {
    m_control.Send(PBM_SETSTEP, step);
    return std::exchange(m_step, step);
}

int CProgressCtrl::SetPos(int position) {
    return static_cast<int>(m_control.Send(PBM_SETPOS, position));
}

int CProgressCtrl::OffsetPos(int distance) {
    return static_cast<int>(m_control.Send(PBM_DELTAPOS, distance));
}

int CProgressCtrl::StepIt() {
    return static_cast<int>(m_control.Send(PBM_STEPIT));
}

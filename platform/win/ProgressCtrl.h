#pragma once

#include "platform/win/Wnd.h"

/// The progress bar of a dialog. It keeps its range and step, so they may be set before the dialog has a window.
class CProgressCtrl {
public:
    CProgressCtrl();

    /// Gives the control the range and the step, and puts it at the lower bound.
    void Bind(CWindow control);

    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    int Step() const { return m_step; }
    void SetRange(int lower, int upper);

    // Each returns the value before.
    int SetStep(int step);
    int SetPos(int position);
    int OffsetPos(int distance);
    int StepIt();

private:
    CWindow m_control;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 10;
};

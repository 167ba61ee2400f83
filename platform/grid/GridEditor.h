#pragma once

#include "platform/grid/GridCtrl.h"

/// The edit box or drop-down list over the cell being edited. It is hidden, never destroyed, when the edit ends,
/// because that happens inside its own messages.
class CGridCtrl::CEditor : public CWnd {
public:
    explicit CEditor(CGridCtrl& grid) : m_grid(grid) {}

    /// Whether a key or the wheel is moving through the list just now.
    bool IsBrowsing() const { return m_browsing; }

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKey(int key);

    CGridCtrl& m_grid;
    bool m_browsing = false;
};

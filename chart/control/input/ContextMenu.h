#pragma once

#include "chart/control/ChartResources.h"
#include "platform/win/Handles.h"

class CZYNChartCtrl;

/// The control's own menu of the right mouse button, and its commands.
class CContextMenu {
public:
    explicit CContextMenu(CZYNChartCtrl& control) : m_control(control) {}

    bool IsOpen() const { return m_open; }
    /// Shows the menu, or has the host show its own.
    void OnContextMenu(CPoint onScreen);
    /// False for a command that is not one of the menu.
    bool OnCommand(int id);

private:
    bool IsOffered() const;
    bool ZoomsAnAxis() const;
    bool IsRowShown(int row) const;
    void Show(CPoint onScreen, CPoint logical);
    void ListDiagrams(HMENU menu);
    void ListSignals(HMENU menu, CPoint point);
    void ApplyRows(HMENU popup) const;

    bool RunFixedCommand(int id);
    bool ToggleListedItem(int id);

    CZYNChartCtrl& m_control;
    bool m_open = false;
    // Of the last menu.
    int m_menuDiagram = -1;
    int m_firstSignalId = ID_FIRST_SIGNAL;
};

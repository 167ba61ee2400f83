#pragma once

#include <array>

#include "platform/win/frame/View.h"

/// Two panes with a bar between them that the user can drag. The first keeps its size and the second takes the rest.
class CSplitterWnd : public CView {
public:
    enum class Split { Rows, Columns };

protected:
    CSplitterWnd(Split split, int firstSize) : m_split(split), m_firstSize(firstSize) {}

    /// Gives the panes their windows. They belong to the derived class.
    bool CreatePanes(CView& first, CView& second);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(CSize client) override;

private:
    int Along(CPoint point) const { return m_split == Split::Rows ? point.y : point.x; }
    int Length() const { return Along(GetClientRect().BottomRight()); }
    int BarPosition() const;
    CRect Band(int from, int to) const;
    std::array<CRect, 2> PaneRects() const;
    void RecalcLayout();
    void Paint();

    Split m_split;
    int m_firstSize;
    std::array<CWindow, 2> m_panes{CWindow(), CWindow()};
    std::optional<int> m_grip;  // Where the bar is held, while it is dragged.
};

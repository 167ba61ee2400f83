/*
 * Moves a child frame into free space among its siblings, and draws and tracks the caption button
 * for it. WindowProc is the hub: button messages are consumed first, the base class handles the
 * rest, and then the button is repainted or the siblings are moved. The gap is computed anew from
 * the current windows each time, while m_hasGap keeps the state painted last. m_lastRect holds the
 * rectangle from before a change, and m_moving keeps MoveSiblingsAlong from running again for
 * moves that this frame started.
 */
#include "framework/desktop/BrannowChildFrame.h"

#include <utility>

#include "framework/desktop/BrannowApp.h"
#include "framework/desktop/BrannowMainFrame.h"
#include "framework/desktop/FrameTitle.h"
#include "framework/desktop/GapButton.h"
#include "framework/desktop/LinkedResize.h"
#include "platform/base/ScopedValue.h"

bool CBrannowChildFrame::Create(CMDIFrameWnd& parent, CMultiDocTemplate& docTemplate, CDocument* document) {
    if (!CMDIChildWnd::Create(parent, docTemplate, document))
        return false;
    if (const auto gap = CalculateOptimizedRect()) {
        SetWindowPos(Handle(), nullptr, gap->left, gap->top, gap->Width(), gap->Height(),
                     SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSENDCHANGING);
    }
    // Set only after the placing: until then MoveSiblingsAlong returns early, so creating a frame
    // with Shift held moves no sibling.
    m_lastRect = GetRectInParent();
    return true;
}

void CBrannowChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    GetMDIFrame().OnUpdateFrameTitle(addToTitle);
    auto* app = dynamic_cast<CBrannowApp*>(GetApp());
    if (const CDocumentView* view = GetActiveView(); addToTitle && app && view)
        SetViewTitle(*this, app->GetDocTemplate(typeid(*view)));
}

std::optional<CRect> CBrannowChildFrame::CalculateOptimizedRect() const {
    std::vector<CRect> siblings;
    for (const CWindow sibling : Siblings())
        siblings.push_back(sibling.GetRectInParent());
    return FindLargestGap(Parent().GetClientRect(), siblings, GetRectInParent(), m_gapRules);
}

void CBrannowChildFrame::FitToGap() {
    if (const auto gap = CalculateOptimizedRect(); gap && !IsMinimizedOrMaximized(*this)) {
        // If Shift is held, the flag keeps the siblings from following this move.
        const ScopedValue moving(m_moving, true);
        Move(*gap);
    }
}

void CBrannowChildFrame::PaintExtraButton() {
    // Painting records the state that the idle check compares with and that a click requires, so
    // idle time redraws the button only when a gap has appeared or gone.
    m_hasGap = CalculateOptimizedRect().has_value();
    if (const CRect button = GapButtonRect(*this); !button.IsEmpty()) {
        CWindowDC dc(Handle());
        DrawGapButton(dc, button, m_pressed, m_hasGap);
    }
}

LRESULT CBrannowChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SCALESWITHFRAME)
        return 1;
    if (HandleButtonMessage(message, lParam))
        return 0;
    if (message == WM_NCRBUTTONDBLCLK)
        FitToGap();

    // The base class comes first: it paints the caption that the button is then drawn over, and it
    // may still adjust the WINDOWPOS that MoveSiblingsAlong reads.
    const LRESULT result = CMDIChildWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
        PaintExtraButton();
        break;
    case WM_IDLEUPDATECMDUI:
        if (CalculateOptimizedRect().has_value() != m_hasGap)
            PaintExtraButton();
        break;
    case WM_WINDOWPOSCHANGING:
        MoveSiblingsAlong(*reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        // Updated after the change, so that WM_WINDOWPOSCHANGING still finds the old rectangle
        // here.
        if (m_lastRect)
            m_lastRect = GetRectInParent();
        break;
    }
    return result;
}

void CBrannowChildFrame::OnSize(CSize client) {
    CMDIChildWnd::OnSize(client);
    OnUpdateFrameTitle(true);
}

std::vector<CWindow> CBrannowChildFrame::Siblings() const {
    std::vector<CWindow> windows = Parent().Children();
    std::erase_if(windows, [this](CWindow window) { return window.Handle() == Handle(); });
    return windows;
}

void CBrannowChildFrame::MoveSiblingsAlong(const WINDOWPOS& change) {
    const auto* mainFrame = dynamic_cast<CBrannowMainFrame*>(&GetMDIFrame());
    // While the main frame is being sized it scales the children itself, and following edges on
    // top of that would move them twice. A change with SWP_NOSIZE is a plain move, which siblings
    // do not follow.
    if (!mainFrame || mainFrame->IsSizing() || (change.flags & SWP_NOSIZE) || m_moving)
        return;
    if (!m_lastRect || !IsKeyDown(VK_SHIFT) || IsMinimizedOrMaximized(*this))
        return;

    const CRect before = *m_lastRect;
    // With SWP_NOMOVE the x and y of the WINDOWPOS are not valid, so the old corner is used.
    const CPoint corner = change.flags & SWP_NOMOVE ? before.TopLeft() : CPoint{change.x, change.y};
    const CRect after = CRect::FromSize(corner, {change.cx, change.cy});
    const CSize minimum{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    const ScopedValue moving(m_moving, true);
    for (const CWindow sibling : Siblings()) {
        const CRect rect = sibling.GetRectInParent();
        const CRect followed = FollowFrame(rect, before, after, minimum);
        if (followed != rect && !IsMinimizedOrMaximized(sibling))
            sibling.Move(followed);
    }
}

bool CBrannowChildFrame::HandleButtonMessage(UINT message, LPARAM lParam) {
    // The nonclient messages carry screen coordinates, but WM_MOUSEMOVE and WM_LBUTTONUP carry
    // client ones, hence the ToScreen in their branches.
    const CPoint point = PointFromParam(lParam);
    if (message == WM_NCLBUTTONDOWN && m_hasGap && IsOnButton(point)) {
        SetCapture(Handle());
        m_tracking = true;
        SetPressed(true);
    } else if (message == WM_MOUSEMOVE && m_tracking) {
        SetPressed(IsOnButton(ToScreen(point)));
    } else if (message == WM_LBUTTONUP && m_tracking) {
        // This sends WM_CAPTURECHANGED before it returns, and that branch ends the tracking and
        // raises the button. Capture lost to another window ends the tracking the same way,
        // without a move.
        ReleaseCapture();
        if (IsOnButton(ToScreen(point)))
            FitToGap();
    } else if (message == WM_CAPTURECHANGED && m_tracking) {
        m_tracking = false;
        SetPressed(false);
    } else {
        // A double click on the button is swallowed, as the system would take it for one on the
        // caption and maximise the frame.
        return message == WM_NCLBUTTONDBLCLK && IsOnButton(point);
    }
    return true;
}

bool CBrannowChildFrame::IsOnButton(CPoint screen) const {
    const CRect window = GetWindowRect();
    return GapButtonRect(*this).Moved(window.left, window.top).Contains(screen);
}

void CBrannowChildFrame::SetPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) != pressed)
        PaintExtraButton();
}

/*
 * Keeps the size of the child area from the last layout and, when the frame is sized with Shift
 * held, scales the child windows from the old size to the new. OnSize must copy m_areaSize before
 * the base class runs, because RecalcLayout overwrites it.
 */
#include "framework/desktop/BrannowMainFrame.h"

#include "framework/desktop/BrannowChildFrame.h"
#include "framework/desktop/LinkedResize.h"
#include "platform/base/ScopedValue.h"
#include "platform/desktop/DesktopResource.h"

void CBrannowMainFrame::RecalcLayout() {
    CMDIFrameWnd::RecalcLayout();
    UpdateSize();
}

void CBrannowMainFrame::OnSize(CSize client) {
    // Child frames ask for this flag through IsSizing and leave their siblings alone while it is
    // set.
    const ScopedValue sizing(m_sizing, true);
    const CSize before = m_areaSize;
    CMDIFrameWnd::OnSize(client);
    if (IsKeyDown(VK_SHIFT))
        ScaleChildren(before, m_areaSize);
}

bool CBrannowMainFrame::OnCommand(int id, int code, HWND control) {
    if (CMDIFrameWnd::OnCommand(id, code, control))
        return true;
    if (id == ID_HELP_FINDER || id == ID_DEFAULT_HELP)
        OnHelpFinder();
    else if (id == ID_HELP)
        OnHelp();
    else if (id == ID_CONTEXT_HELP)
        OnContextHelp();
    else
        return false;
    return true;
}

void CBrannowMainFrame::ScaleChildren(CSize before, CSize after) const {
    for (const CWindow child : GetChildArea().Children()) {
        // Windows that do not answer 1 keep their place.
        if (child.Send(WM_SCALESWITHFRAME) != 1 || IsMinimizedOrMaximized(child))
            continue;
        const CRect rect = child.GetRectInParent();
        if (const CRect scaled = ScaleWithArea(rect, before, after); scaled != rect)
            child.Move(scaled);
    }
}

#pragma once

#include "platform/win/Wnd.h"

/// A pane of a frame. Its child windows cover it, so it erases nothing.
class CView : public CWnd {
public:
    /// Creates the window and its content.
    bool Create(HWND parent, const CRect& rect) {
        return CWnd::Create({.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             .rect = rect,
                             .parent = parent}) &&
               OnInitialUpdate();
    }

protected:
    /// Creates the content, once the window has its size. False fails the creation.
    virtual bool OnInitialUpdate() = 0;
};

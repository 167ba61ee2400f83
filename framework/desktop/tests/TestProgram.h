#pragma once

#include <gtest/gtest.h>

#include "framework/desktop/tests/TestResource.h"
#include "platform/base/Archive.h"
#include "platform/desktop/WinApp.h"
#include "tools/testing/Desktop.h"

// What a program would derive from the exported classes.

class CFaultDocument : public CDocument {
public:
    int Marks() const { return m_marks; }

    bool OnCommand(int id) override {
        if (id != ID_MARK)
            return false;
        ++m_marks;
        SetModifiedFlag();
        return true;
    }

protected:
    void Serialize(CArchive& archive) override { archive.Exchange(m_marks); }

private:
    std::int32_t m_marks = 0;
};

template <Color kColor>
class CColoredView : public CDocumentView {
public:
    static constexpr Color kFill = kColor;

protected:
    void OnDraw(CDC& dc) override { dc.FillSolidRect(GetClientRect(), kFill); }
};

using CCurveView = CColoredView<RGB(200, 220, 255)>;
using CTableView = CColoredView<RGB(210, 255, 210)>;
using CNotesView = CColoredView<RGB(255, 245, 190)>;

inline const CDocumentClass kFaultDocument = CDocumentClass::Of<CFaultDocument>();
inline const CViewClass kCurveView = CViewClass::Of<CCurveView>();
inline const CViewClass kTableView = CViewClass::Of<CTableView>();
inline const CViewClass kNotesView = CViewClass::Of<CNotesView>();

template <class Frame>
Frame& ShowMainFrame(CWinApp& app) {
    EXPECT_TRUE(app.CreateMainFrame(std::make_unique<Frame>(), IDR_MAIN));
    auto& frame = dynamic_cast<Frame&>(*app.GetMainFrame());
    frame.Move({20, 20, 820, 620});
    frame.Show();
    SetForegroundWindow(frame.Handle());
    return frame;
}

/// What the message loop does before it waits.
inline void Settle() {
    PumpMessages();
    GetApp()->OnIdle();
    PumpMessages();
}

inline CPicture Snapshot(CWindow window, const std::string& name) {
    SaveSnapshot(CPicture(window), name);
    return CPicture(window);
}

/// Sends a mouse message of the non-client area as the system would, after a hit test.
inline void SendFrameMouse(CWindow window, UINT message, CPoint screen) {
    const LPARAM point = MAKELPARAM(screen.x, screen.y);
    window.Send(message, window.Send(WM_NCHITTEST, 0, point), point);
}

#pragma once

#include "framework/Export.h"
#include "platform/desktop/MDIFrameWnd.h"

/// A main frame with the help commands. While it is sized with Shift held, its CBrannowChildFrames scale with it.
class FRAMEWORK_API CBrannowMainFrame : public CMDIFrameWnd {
public:
    bool IsSizing() const { return m_sizing; }
    void RecalcLayout() override;

protected:
    void OnSize(CSize client) override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void UpdateSize() { m_areaSize = GetChildArea().GetWindowRect().Size(); }
    void ScaleChildren(CSize before, CSize after) const;

    CSize m_areaSize;
    bool m_sizing = false;
};

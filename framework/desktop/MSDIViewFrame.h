#pragma once

#include "framework/Export.h"
#include "platform/desktop/MDIChildWnd.h"

/// The child frame of a CMSDIWinApp. It falls back on the first template's menu and accelerators, and offers to save
/// before the document's last view closes.
class FRAMEWORK_API CMSDIViewFrame : public CMDIChildWnd {
public:
    void OnUpdateFrameTitle(bool addToTitle) override;

protected:
    bool PreCreateWindow(WindowOptions& options) override;
    bool OnCreate() override;
    void OnSize(CSize client) override;
    void OnClose() override;
};

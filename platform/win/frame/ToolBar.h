#pragma once

#include <memory>
#include <string>

#include "platform/win/Wnd.h"

#include <commctrl.h>

struct ButtonState {
    bool enabled = true;
    bool checked = false;

    bool operator==(const ButtonState&) const = default;
};

/// A flat bar of picture buttons with tooltips. It stays where it is put, and sends its commands to its parent.
class CToolBar : public CWnd {
public:
    static constexpr CSize kImageSize = {16, 15};

    ~CToolBar() override { DestroyWindow(); }

    bool Create(HWND parent, int id, const std::string& title);

    /// The picture is the bitmap resource with the command's id; magenta is transparent.
    void AddButton(int command, std::string tip, HINSTANCE module = ThisModule());
    void AddSeparator();
    /// Gives the button an arrow.
    void SetDropDownButton(int command);

    int GetButtonCount() const { return static_cast<int>(Send(TB_BUTTONCOUNT)); }
    /// 0 for a separator, and outside the bar.
    int GetCommand(int index) const;
    int GetCommandAt(CPoint point) const;
    CRect GetButtonRect(int command) const;
    ButtonState GetButtonState(int command) const;
    void SetButtonState(int command, ButtonState state);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct ImageListDestroyer {
        void operator()(HIMAGELIST images) const { ImageList_Destroy(images); }
    };

    CWindow ToolTips() const { return CWindow(reinterpret_cast<HWND>(Send(TB_GETTOOLTIPS))); }

    std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDestroyer> m_images;
};

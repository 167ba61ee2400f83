#pragma once

#include <functional>
#include <vector>

#include "platform/win/frame/ToolBar.h"
#include "viewer/frame/Application.h"

/// Asks the frame to set the state of the button whose command is in wParam.
constexpr UINT WM_UPDATE_TOOLBAR = 0x7E8;

struct ToolBarLayout {
    static constexpr TextId kSeparator = {};

    std::string title;
    std::vector<TextId> buttons;  ///< Their commands, which also name their tooltips.
};

/// The toolbar of a main frame. It polls the frame for its buttons' states, since no message loop of ours runs.
class CPlugInToolBar : public CToolBar {
public:
    static constexpr int kHeight = 26;

    /// `sortCommand` tells which entry of the sorting menu is in force.
    explicit CPlugInToolBar(std::function<int()> sortCommand) : m_sortCommand(std::move(sortCommand)) {}

    bool Create(HWND frame, const ToolBarLayout& layout);
    void PollStates() const;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void ShowDropDownMenu(int button);

    std::function<int()> m_sortCommand;
    bool m_mouseDown = false;  // A poll would release the button under the pointer.
};

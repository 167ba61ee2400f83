#pragma once

#include <string>

#include "platform/win/Win32.h"

/// A menu handle with the operations on it; owns nothing. Commands are found in submenus too.
class CMenu {
public:
    explicit CMenu(HMENU handle) : m_handle(handle) {}

    CMenu SubMenu(int position) const { return CMenu(GetSubMenu(m_handle, position)); }

    // An empty text changes nothing.
    void SetCommandText(int command, std::string text) const { SetText(command, false, std::move(text)); }
    void SetTextAt(int position, std::string text) const { SetText(position, true, std::move(text)); }

    void Check(int command, bool checked) const;
    /// Gives the entry the round mark.
    void CheckRadio(int command) const { CheckMenuRadioItem(m_handle, command, command, command, MF_BYCOMMAND); }
    /// The text is shown as it is: an ampersand marks no access key.
    void Append(int command, std::string_view text, bool checked) const;
    void Delete(int position) const { DeleteMenu(m_handle, position, MF_BYPOSITION); }

    /// Shows the menu below a rectangle of the screen, or else above it. The chosen command; 0 for none.
    int Track(HWND owner, const CRect& beside, UINT flags = 0) const;

private:
    void SetText(int item, bool byPosition, std::string text) const;

    HMENU m_handle;
};

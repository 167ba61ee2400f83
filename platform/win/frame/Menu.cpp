#include "platform/win/frame/Menu.h"

void CMenu::SetText(int item, bool byPosition, std::string text) const {
    if (text.empty())
        return;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfoA(m_handle, item, byPosition, &info);
}

void CMenu::Check(int command, bool checked) const {
    CheckMenuItem(m_handle, command, checked ? MF_CHECKED : MF_UNCHECKED);
}

void CMenu::Append(int command, std::string_view text, bool checked) const {
    std::string shown;
    for (const char c : text)
        shown.append(c == '&' ? 2 : 1, c);
    AppendMenuA(m_handle, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), command, shown.c_str());
}

int CMenu::Track(HWND owner, const CRect& beside, UINT flags) const {
    TPMPARAMS parameters{sizeof parameters, ToWin(beside)};
    return TrackPopupMenuEx(m_handle, flags | TPM_VERTICAL | TPM_RETURNCMD, beside.left, beside.bottom, owner,
                            beside.IsEmpty() ? nullptr : &parameters);
}

#include "platform/win/ListBox.h"

std::string CListBox::GetItemText(int index) const {
    const LRESULT room = Send(LB_GETTEXTLEN, index);
    if (room <= 0)
        return {};
    std::string text(room, '\0');
    Send(LB_GETTEXT, index, text.data());
    return text.c_str();
}

std::vector<int> CListBox::GetAllData() const {
    std::vector<int> data;
    for (int index = 0, count = GetCount(); index < count; ++index)
        data.push_back(GetItemData(index));
    return data;
}

void CListBox::Add(const std::string& text, int data) const {
    if (const LRESULT index = Send(LB_ADDSTRING, 0, text.c_str()); index >= 0)
        Send(LB_SETITEMDATA, index, LPARAM{data});
}

std::vector<int> CListBox::GetSelectedData() const {
    std::vector<int> data;
    for (int index = 0, count = GetCount(); index < count; ++index) {
        if (IsSelected(index))
            data.push_back(GetItemData(index));
    }
    return data;
}

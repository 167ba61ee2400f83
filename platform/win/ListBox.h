#pragma once

#include <string>
#include <vector>

#include "platform/win/Wnd.h"

/// The operations on a list box whose entries each carry a number.
class CListBox : public CWindow {
public:
    explicit CListBox(CWindow control) : CWindow(control) {}

    int GetCount() const { return static_cast<int>(Send(LB_GETCOUNT)); }
    int GetItemData(int index) const { return static_cast<int>(Send(LB_GETITEMDATA, index)); }
    std::string GetItemText(int index) const;
    /// The numbers of all entries, in the order of the list.
    std::vector<int> GetAllData() const;

    void Add(const std::string& text, int data) const;
    void Delete(int index) const { Send(LB_DELETESTRING, index); }
    void Clear() const { Send(LB_RESETCONTENT); }

    bool IsSelected(int index) const { return Send(LB_GETSEL, index) > 0; }
    /// The numbers of the selected entries, in the order of the list.
    std::vector<int> GetSelectedData() const;
    /// In a list where one entry can be selected.
    void SetCurSel(int index) const { Send(LB_SETCURSEL, index); }
};

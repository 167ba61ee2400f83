/*
 * Reads and changes the controls of one dialog by their ids, through messages to those controls.
 * Where such a message changes a selection without telling the dialog, the class sends the
 * matching WM_COMMAND itself, after the change, so that the dialog's handler already reads the new
 * state.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/ListBox.h"

/// Works the controls of a dialog as a user does, with the notifications that the dialog then gets.
class DialogUser {
public:
    explicit DialogUser(CWindow dialog) : m_dialog(dialog) {}

    std::string Text(int id) const { return m_dialog.Item(id).GetText(); }
    bool IsEnabled(int id) const { return IsWindowEnabled(m_dialog.Item(id).Handle()); }
    int Check(int id) const { return static_cast<int>(m_dialog.Item(id).Send(BM_GETCHECK)); }
    /// Of a drop-down list; -1 for none.
    int Choice(int id) const { return static_cast<int>(m_dialog.Item(id).Send(CB_GETCURSEL)); }
    std::vector<std::string> Entries(int id) const {
        const CListBox list(m_dialog.Item(id));
        std::vector<std::string> texts;
        for (int entry = 0; entry < list.GetCount(); ++entry)
            texts.push_back(list.GetItemText(entry));
        return texts;
    }

    void Type(int id, const std::string& text) const { m_dialog.Item(id).SetText(text); }
    void Click(int id) const { m_dialog.Item(id).Send(BM_CLICK); }
    void Choose(int id, int entry) const {
        // CB_SETCURSEL causes no CBN_SELCHANGE of its own.
        m_dialog.Item(id).Send(CB_SETCURSEL, entry);
        Notify(id, CBN_SELCHANGE);
    }
    /// Exactly these entries of a list box.
    void Select(int id, const std::vector<int>& entries) const {
        const CListBox list(m_dialog.Item(id));
        // With extended selection each entry is set or cleared: {0, 2} in a list of three sends 1,
        // 0, 1. Other lists take just the first entry given, and an empty vector makes at() throw.
        if (list.GetStyle() & LBS_EXTENDEDSEL) {
            for (int entry = 0; entry < list.GetCount(); ++entry)
                list.Send(LB_SETSEL, std::ranges::count(entries, entry), LPARAM{entry});
        } else {
            list.SetCurSel(entries.at(0));
        }
        Notify(id, LBN_SELCHANGE);
    }

private:
    void Notify(int id, int code) const { m_dialog.Send(WM_COMMAND, MAKEWPARAM(id, code), m_dialog.Item(id).Handle()); }

    CWindow m_dialog;
};

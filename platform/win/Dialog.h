#pragma once

#include <optional>
#include <string>

#include "platform/win/Wnd.h"

enum class Exchange { ToControls, FromControls };

/// Moves values between the fields of a dialog and its controls, so that one list serves both directions.
/// A bad entry shows a message, gets the focus and abandons the exchange.
class CDataExchange {
public:
    /// What Fail throws and CDialog::UpdateData catches.
    struct Abandoned {};

    CDataExchange(CWindow dialog, Exchange direction) : m_dialog(dialog), m_direction(direction) {}

    /// Whether values come from the controls.
    bool IsSaving() const { return m_direction == Exchange::FromControls; }
    CWindow Dialog() const { return m_dialog; }

    void Text(int id, std::string& value);
    /// With the decimal separator of the C runtime's locale; a point is always accepted.
    void Text(int id, double& value);
    void Text(int id, int& value);
    void Text(int id, short& value);
    /// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    void Check(int id, int& state);
    void Check(int id, bool& checked);
    /// None is the indeterminate state, which the user can return to only while it is the value given.
    void Check(int id, std::optional<bool>& checked);
    /// The index among the buttons of the group that starts with `firstId`; -1 for none.
    void Radio(int firstId, int& index);
    /// -1 for no choice.
    void ComboIndex(int id, int& index);

    /// Validates the value that was exchanged last.
    void Range(double value, double minimum, double maximum);
    /// Shows the message, puts the focus on the control that was exchanged last, and abandons the exchange.
    [[noreturn]] void Fail(const std::string& message, UINT style = MB_ICONEXCLAMATION);

private:
    CWindow Visit(int id) { return m_control = m_dialog.Item(id); }

    CWindow m_dialog;
    Exchange m_direction;
    CWindow m_control;
};

/// A dialog from a template in a module's resources.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, HINSTANCE module = ThisModule()) : m_templateId(templateId), m_module(module) {}

    /// The result given to EndDialog; -1 when the dialog could not be shown.
    int DoModal(HWND owner);
    /// Creates the dialog modeless, or as a child when its template says so.
    bool Create(HWND parent);
    /// Ends a modal dialog and destroys a modeless one.
    void EndDialog(int result);

    /// Dispatches the thread's waiting messages, with the keyboard interface of this modeless dialog. A WM_QUIT is
    /// left for the thread's own loop.
    void PumpMessages();

    /// False when an entry was refused.
    bool UpdateData(Exchange direction);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;

    /// Fills the controls from the fields.
    virtual void OnInitDialog() { UpdateData(Exchange::ToControls); }
    virtual void DoDataExchange(CDataExchange& /*exchange*/) {}
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(IDCANCEL); }

private:
    UINT m_templateId;
    HINSTANCE m_module;
    bool m_modal = false;
};

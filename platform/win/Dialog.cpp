#include "platform/win/Dialog.h"

#include <cfloat>
#include <climits>

#include "platform/base/NumberText.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/Text.h"

namespace {

std::string ShownNumber(double value) {
    return WithLocalDecimalPoint(FormatGeneral(value, DBL_DIG));
}

/// None unless the whole text is a number.
std::optional<double> TypedNumber(std::string_view typed) {
    const std::string text = WithStandardDecimalPoint(Trim(typed));
    std::string_view rest = text;
    const auto number = ScanDouble(rest);
    return rest.empty() ? number : std::nullopt;
}

/// The dialog manager needs a procedure; the messages go to the object first.
INT_PTR CALLBACK HandleNothing(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

}  // namespace

void CDataExchange::Text(int id, std::string& value) {
    const CWindow control = Visit(id);
    if (IsSaving())
        value = control.GetText();
    else if (control.GetText() != value)
        control.SetText(value);
}

void CDataExchange::Text(int id, double& value) {
    const std::string shown = ShownNumber(value);
    std::string text = shown;
    Text(id, text);
    if (text == shown)
        return;  // An untouched entry keeps the digits that are not shown.
    const auto number = TypedNumber(text);
    if (!number)
        Fail("Please enter a number.");
    value = *number;
}

void CDataExchange::Text(int id, int& value) {
    std::string text = std::to_string(value);
    Text(id, text);
    const auto number = TypedNumber(text);
    if (!number || *number != Saturate(*number))
        Fail("Please enter an integer.");
    value = Saturate(*number);
}

void CDataExchange::Text(int id, short& value) {
    int wide = value;
    Text(id, wide);
    Range(wide, SHRT_MIN, SHRT_MAX);
    value = static_cast<short>(wide);
}

void CDataExchange::Check(int id, int& state) {
    if (IsSaving())
        state = static_cast<int>(Visit(id).Send(BM_GETCHECK));
    else
        Visit(id).Send(BM_SETCHECK, state);
}

void CDataExchange::Check(int id, bool& checked) {
    int state = checked ? BST_CHECKED : BST_UNCHECKED;
    Check(id, state);
    checked = state == BST_CHECKED;
}

void CDataExchange::Check(int id, std::optional<bool>& checked) {
    if (!IsSaving())
        Visit(id).Send(BM_SETSTYLE, checked ? BS_AUTOCHECKBOX : BS_AUTO3STATE, TRUE);
    int state = !checked ? BST_INDETERMINATE : *checked ? BST_CHECKED : BST_UNCHECKED;
    Check(id, state);
    checked = state == BST_INDETERMINATE ? std::nullopt : std::optional(state == BST_CHECKED);
}

void CDataExchange::Radio(int firstId, int& index) {
    if (IsSaving())
        index = -1;
    int position = 0;
    CWindow control = Visit(firstId);
    do {
        if (control.Send(WM_GETDLGCODE) & DLGC_RADIOBUTTON) {
            if (!IsSaving())
                control.Send(BM_SETCHECK, position == index);
            else if (control.Send(BM_GETCHECK) == BST_CHECKED)
                index = position;
            ++position;
        }
        control = CWindow(GetWindow(control.Handle(), GW_HWNDNEXT));
    } while (control.HasWindow() && !(control.GetStyle() & WS_GROUP));
}

void CDataExchange::ComboIndex(int id, int& index) {
    if (IsSaving())
        index = static_cast<int>(Visit(id).Send(CB_GETCURSEL));
    else
        Visit(id).Send(CB_SETCURSEL, index);
}

void CDataExchange::Range(double value, double minimum, double maximum) {
    if (IsSaving() && !(value >= minimum && value <= maximum))
        Fail("Please enter a number between " + ShownNumber(minimum) + " and " + ShownNumber(maximum) + ".");
}

void CDataExchange::Fail(const std::string& message, UINT style) {
    const CWindow frame(GetAncestor(m_dialog.Handle(), GA_ROOT));
    MessageBoxA(frame.Handle(), message.c_str(), frame.GetText().c_str(), style);
    m_control.Focus();
    if (m_control.Send(WM_GETDLGCODE) & DLGC_HASSETSEL)
        m_control.Send(EM_SETSEL, 0, -1);
    throw Abandoned();
}

int CDialog::DoModal(HWND owner) {
    const ScopedValue modal(m_modal, true);
    const CreationScope creation(*this);
    const HWND topLevel = owner ? GetAncestor(owner, GA_ROOT) : GetActiveWindow();
    return static_cast<int>(DialogBoxParamA(m_module, MAKEINTRESOURCEA(m_templateId), topLevel, HandleNothing, 0));
}

bool CDialog::Create(HWND parent) {
    if (HasWindow())
        return false;
    const CreationScope creation(*this);
    CreateDialogParamA(m_module, MAKEINTRESOURCEA(m_templateId), parent, HandleNothing, 0);
    return HasWindow();
}

void CDialog::EndDialog(int result) {
    if (m_modal)
        ::EndDialog(Handle(), result);
    else
        DestroyWindow();
}

void CDialog::PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!HasWindow() || !IsDialogMessageA(Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

bool CDialog::UpdateData(Exchange direction) {
    try {
        CDataExchange exchange(CWindow(Handle()), direction);
        DoDataExchange(exchange);
        return true;
    } catch (const CDataExchange::Abandoned&) {
        return false;
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return CWnd::WindowProc(message, wParam, lParam);
    OnInitDialog();
    return !(GetStyle() & WS_CHILD);  // Whether the first control takes the focus.
}

bool CDialog::OnCommand(int id, int /*code*/, HWND /*control*/) {
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    return id == IDOK || id == IDCANCEL;
}

void CDialog::OnOK() {
    if (UpdateData(Exchange::FromControls))
        EndDialog(IDOK);
}

/*
 * Runs a child dialog as a property page: the frame passes in the objects, has the dialog created
 * by Activate and collects the edits through Apply. OnCommand notes which controls the user
 * changed, and an exchange turns only those into pending puts, which Apply then writes to each
 * object. ForgetChanges ends such a round by clearing both the noted controls and the dirty flag.
 */
#include "platform/ole/control/OlePropertyPage.h"

#include "platform/base/ScopedValue.h"
#include "platform/win/Resources.h"

namespace {

/// The size of a child dialog in pixels, which depends on its font.
CSize MeasureTemplate(UINT templateId) {
    // A child dialog cannot be created without a parent, so a popup that is never shown stands in
    // for the frame.
    CWnd parent;
    parent.Create({.style = WS_POPUP});
    CDialog dialog(templateId);
    dialog.Create(parent.Handle());
    return dialog.GetWindowRect().Size();
}

// The class is checked first because notification codes are only unique within one: 1 is
// CBN_SELCHANGE from a combo box but LBN_SELCHANGE from a list box.
bool IsUserChange(CWindow control, int code) {
    if (control.HasClass("Edit"))
        return code == EN_CHANGE;
    if (control.HasClass("ComboBox"))
        return code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
    // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so push buttons drop out, while a
    // BS_AUTOCHECKBOX, 3, counts as a change.
    return control.HasClass("Button") && code == BN_CLICKED && (control.GetStyle() & BS_TYPEMASK) > BS_DEFPUSHBUTTON;
}

}  // namespace

STDMETHODIMP COlePropertyPage::SetPageSite(IPropertyPageSite* site) {
    m_site = site;
    return S_OK;
}

STDMETHODIMP COlePropertyPage::Activate(HWND parent, LPCRECT rect, BOOL) {
    return ComBoundary([&] {
        if (!Create(parent))
            return E_UNEXPECTED;
        // Lets the frame's Tab navigation enter the page's controls.
        SetWindowLongA(Handle(), GWL_EXSTYLE, GetWindowLongA(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        return Move(rect);
    });
}

STDMETHODIMP COlePropertyPage::Deactivate() {
    DestroyWindow();
    ForgetChanges();
    return S_OK;
}

STDMETHODIMP COlePropertyPage::GetPageInfo(PROPPAGEINFO* info) {
    return ComBoundary([&] {
        PROPPAGEINFO& result = Required(info);
        result = {sizeof result, nullptr, ToWin(MeasureTemplate(m_templateId)), nullptr, nullptr, 0};
        // The title comes last, so if loading it throws, the caller finds a null title in an
        // otherwise filled structure.
        result.pszTitle = AllocateForCaller(LoadResourceString(m_captionId));
    });
}

STDMETHODIMP COlePropertyPage::SetObjects(ULONG count, IUnknown** objects) {
    return ComBoundary([&] {
        m_objects.clear();
        for (IUnknown* object : std::span(objects, objects ? count : 0)) {
            // It is all or nothing: one object without IDispatch empties the list.
            if (!m_objects.emplace_back(QueryAs<IDispatch>(object))) {
                m_objects.clear();
                throw CComError(E_NOINTERFACE);
            }
        }
        // Without a window there is nothing to refresh, as OnInitDialog shows the values later.
        // Edits made for the previous objects are dropped.
        if (HasWindow() && count > 0) {
            ShowValues();
            ForgetChanges();
        }
    });
}

STDMETHODIMP COlePropertyPage::Show(UINT command) {
    CDialog::Show(static_cast<int>(command));
    return HasWindow() ? S_OK : E_UNEXPECTED;
}

STDMETHODIMP COlePropertyPage::Move(LPCRECT rect) {
    return ComBoundary([&] { CDialog::Move(FromWin(Required(rect))); });
}

STDMETHODIMP COlePropertyPage::Apply() {
    if (!HasWindow())
        return S_OK;
    const auto alive = KeepAlive();
    return ComBoundary([&] {
        // An exchange that threw halfway may have left puts behind.
        m_pendingPuts.clear();
        // Every control is read before any object is written, so a refused entry changes no
        // object.
        if (!UpdateData(Exchange::FromControls))
            throw CComError(E_FAIL);
        // Putting a property runs the object's code, which may come back to this page, so both
        // loops work on lists that it cannot alter. Two changed controls and three objects make
        // six puts. If one throws, the earlier ones stay written and the page stays dirty.
        for (const auto& [property, value] : std::exchange(m_pendingPuts, {})) {
            for (const CDispatchDriver& object : std::vector(m_objects))
                object.Put(property, value);
        }
        OnApply();
        ForgetChanges();
    });
}

STDMETHODIMP COlePropertyPage::TranslateAccelerator(MSG* message) {
    if (!message)
        return E_POINTER;
    // Tab, Enter and Escape belong to the frame.
    const bool isKey = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    const bool isFrameKey = message->wParam == VK_TAB || message->wParam == VK_RETURN || message->wParam == VK_ESCAPE;
    return HasWindow() && isKey && !isFrameKey && IsDialogMessageA(Handle(), message) ? S_OK : S_FALSE;
}

void COlePropertyPage::ShowValues() {
    // Filling an edit sends EN_CHANGE as typing does; the flag makes OnCommand ignore it.
    const ScopedValue showing(m_showingValues, true);
    UpdateData(Exchange::ToControls);
}

void COlePropertyPage::SetModifiedFlag(bool dirty) {
    // The site hears only of transitions, so ten keystrokes in a clean page report it dirty once.
    if (std::exchange(m_dirty, dirty) != dirty && m_site)
        m_site->OnStatusChange(dirty ? PROPPAGESTATUS_DIRTY : PROPPAGESTATUS_CLEAN);
}

void COlePropertyPage::ForgetChanges() {
    m_changedControls.clear();
    SetModifiedFlag(false);
}

LRESULT COlePropertyPage::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto alive = KeepAlive();
    return CDialog::Deliver(message, wParam, lParam);
}

bool COlePropertyPage::OnCommand(int id, int code, HWND control) {
    if (!m_showingValues && IsUserChange(CWindow(control), code)) {
        m_changedControls.insert(id);
        SetModifiedFlag();
    }
    return false;
}

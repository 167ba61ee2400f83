#pragma once

#include <functional>
#include <set>
#include <vector>

#include "platform/ole/DispatchDriver.h"
#include "platform/win/Dialog.h"

/// A property page made from a child dialog. It is applied by an exchange from its controls, and is dirty once the
/// user has changed an edit, a check box or a drop-down list.
class COlePropertyPage : public CComObject<IPropertyPage>, public CDialog {
public:
    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP IsPageDirty() override { return m_dirty ? S_OK : S_FALSE; }
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

protected:
    COlePropertyPage(UINT templateId, UINT captionId)
        : CDialog(templateId), m_templateId(templateId), m_captionId(captionId) {}

    /// Fills the controls without making the page dirty.
    void ShowValues();
    void SetModifiedFlag(bool dirty = true);

    // Bind a control to a property of the page's objects. It shows the value of the first object, and is written to
    // all of them when the user has changed it and no entry of the page was refused.
    template <class T>
    void BindText(CDataExchange& exchange, int id, const char* property) {
        Bind<T>(exchange, id, property, [&](T& value) { exchange.Text(id, value); });
    }
    void BindCheck(CDataExchange& exchange, int id, const char* property) {
        Bind<bool>(exchange, id, property, [&](bool& value) { exchange.Check(id, value); });
    }
    void BindComboIndex(CDataExchange& exchange, int id, const char* property) {
        Bind<int>(exchange, id, property, [&](int& value) { exchange.ComboIndex(id, value); });
    }

    /// Runs when the page is applied, after its controls have been read and the bound properties written.
    virtual void OnApply() {}

    void OnInitDialog() override { ShowValues(); }
    bool OnCommand(int id, int code, HWND control) override;
    void OnFinalRelease() override { DestroyWindow(); }

private:
    /// A handler may show a modal dialog, during which the frame may let go of the page.
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) final;
    void ForgetChanges();

    template <class T, class Transfer>
    void Bind(CDataExchange& exchange, int id, const char* property, Transfer transfer) {
        T value{};
        if (!exchange.IsSaving()) {
            if (!m_objects.empty())
                ComBoundary([&] { value = m_objects.front().Get<T>(property); });
            transfer(value);
        } else if (m_changedControls.contains(id)) {
            value = m_objects.empty() ? T{} : m_objects.front().Get<T>(property);
            transfer(value);
            m_pendingPuts.emplace_back(property, Variant(value));
        }
    }

    UINT m_templateId;
    UINT m_captionId;
    ComPtr<IPropertyPageSite> m_site;
    std::vector<CDispatchDriver> m_objects;
    std::set<int> m_changedControls;
    std::vector<std::pair<const char*, Variant>> m_pendingPuts;
    bool m_dirty = false;
    bool m_showingValues = false;
};

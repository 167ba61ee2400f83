#pragma once

#include <array>
#include <optional>

#include "hosts/activex/HostResources.h"
#include "platform/ole/control/ObjectSafety.h"
#include "platform/ole/control/OleControl.h"
#include "platform/ole/control/OlePropertyPage.h"

/// A control that is covered by a product's main frame.
class CActiveXDocControl : public CComExtension<COleControl, IObjectSafety> {
public:
    void AboutBox();

    // IObjectSafety: a page may script the control and initialise it from its parameters or a stream. Both options
    // are enabled until the container sets them otherwise, and are reported as it set them.
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID iid, DWORD optionSetMask, DWORD enabledOptions) override;

protected:
    CActiveXDocControl(const ControlClass& controlClass, const CLSID& pageId)
        : CComExtension(controlClass), m_pageId(pageId) {}

    /// Makes the frame for the control's new window, with CreateFrame. Without one the control stays empty.
    virtual void OnCreateFrame() = 0;

    template <std::derived_from<CWnd> Frame>
    std::shared_ptr<Frame> CreateFrame() {
        auto frame = std::make_shared<Frame>();
        if (!frame->Create(
                {.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, .rect = GetClientRect(), .parent = Handle()}))
            return nullptr;
        frame->InitializeView();
        m_frame = frame;
        return frame;
    }

    /// Null without a window. Whoever calls the frame holds it meanwhile: the window may go during the call.
    template <std::derived_from<CWnd> Frame>
    std::shared_ptr<Frame> GetFrame() const {
        return m_frame && m_frame->HasWindow() ? std::static_pointer_cast<Frame>(m_frame) : nullptr;
    }

    void DoPropExchange(CPropExchange& exchange) override;
    void OnDraw(CDC&, const CRect&, const CRect&) override {}

private:
    static constexpr DWORD kSafeOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

    std::optional<std::size_t> SafeInterfaceIndex(REFIID iid) const;

    bool OnCreate() override;
    void OnSize(CSize client) override;
    void OnTimer(UINT_PTR id) override;
    std::vector<CLSID> GetPropPageIDs() const override { return {m_pageId}; }

    CLSID m_pageId;
    std::shared_ptr<CWnd> m_frame;
    std::array<DWORD, 4> m_enabledOptions = {kSafeOptions, kSafeOptions, kSafeOptions, kSafeOptions};
};

/// The one property page of such a control, which has nothing to set.
class CPlaceholderPropPage : public COlePropertyPage {
public:
    CPlaceholderPropPage() : COlePropertyPage(IDD_PROPPAGE, IDS_PROPPAGE_CAPTION) {}
};

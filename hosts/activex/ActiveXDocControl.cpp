#include "hosts/activex/ActiveXDocControl.h"

namespace {

constexpr UINT_PTR kIdleTimer = 867;
constexpr UINT kIdleInterval = 300;
constexpr DWORD kSafeOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

}  // namespace

void CActiveXDocControl::AboutBox() {
    CDialog(IDD_ABOUTBOX).DoModal(Handle());
}

/// The interfaces through which a page drives the control. Its downloads keep to what the page's zone may reach.
bool CActiveXDocControl::IsSafeForPages(REFIID iid) const {
    return iid == IID_IDispatch || iid == GetDispatchMembers().InterfaceId() || iid == IID_IPersistStreamInit ||
           iid == IID_IPersistPropertyBag;
}

STDMETHODIMP CActiveXDocControl::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) {
    return ComBoundary([&] {
        const bool safe = IsSafeForPages(iid);
        Required(supported) = Required(enabled) = safe ? kSafeOptions : 0;
        return safe ? S_OK : E_NOINTERFACE;
    });
}

/// Asking for any other option fails, as it must: the control does not offer it.
STDMETHODIMP CActiveXDocControl::SetInterfaceSafetyOptions(REFIID iid, DWORD optionSetMask, DWORD) {
    return ComBoundary([&] {
        if (!IsSafeForPages(iid))
            return E_NOINTERFACE;
        return (optionSetMask & ~kSafeOptions) == 0 ? S_OK : E_FAIL;
    });
}

void CActiveXDocControl::DoPropExchange(CPropExchange& exchange) {
    constexpr std::uint32_t kVersion = 0x10000;
    exchange.ExchangeVersion(kVersion);
    ExchangeStockProperties(exchange, 0);
}

bool CActiveXDocControl::OnCreate() {
    m_frame = nullptr;
    ComBoundary([this] { OnCreateFrame(); });
    SetBorderStyle(1);
    SetTimer(Handle(), kIdleTimer, kIdleInterval, nullptr);
    return true;
}

void CActiveXDocControl::OnSize(CSize client) {
    if (const auto frame = GetFrame<CWnd>())
        frame->Move(CRect::FromSize({}, client));
}

/// A frame inside a control has no message loop of its own to tell it when to update its commands.
void CActiveXDocControl::OnTimer(UINT_PTR) {
    SendToDescendants(WM_IDLEUPDATECMDUI, TRUE);
}

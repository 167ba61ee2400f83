#include "hosts/activex/ActiveXDocControl.h"

namespace {

constexpr UINT_PTR kIdleTimer = 867;
constexpr UINT kIdleInterval = 300;

}  // namespace

void CActiveXDocControl::AboutBox() {
    CDialog(IDD_ABOUTBOX).DoModal(Handle());
}

STDMETHODIMP CActiveXDocControl::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) {
    return ComBoundary([&] {
        const bool safe = iid == IID_IPersistStreamInit;
        Required(supported) = Required(enabled) =
            safe ? INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA : 0;
        return safe ? S_OK : E_NOINTERFACE;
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

#include "hosts/activex/ActiveXDocControl.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kIdleTimer = 867;
constexpr UINT kIdleInterval = 300;
}  // namespace

void CActiveXDocControl::AboutBox() {
    CDialog(IDD_ABOUTBOX).DoModal(Handle());
}

/// The interfaces through which a page drives the control, by their place in the table of enabled options. Its
/// downloads keep to what the page's scheme and zone may reach.
std::optional<std::size_t> CActiveXDocControl::SafeInterfaceIndex(REFIID iid) const {
    const IID safe[] = {IID_IDispatch, GetDispatchMembers().InterfaceId(), IID_IPersistStreamInit,
                        IID_IPersistPropertyBag};
    static_assert(std::size(safe) == std::tuple_size_v<decltype(m_enabledOptions)>);
    const auto found = std::ranges::find(safe, iid);
    return found == std::end(safe) ? std::nullopt : std::optional<std::size_t>(found - std::begin(safe));
}

STDMETHODIMP CActiveXDocControl::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) {
    return ComBoundary([&] {
        const std::optional<std::size_t> index = SafeInterfaceIndex(iid);
        Required(supported) = index ? kSafeOptions : 0;
        Required(enabled) = index ? m_enabledOptions[*index] : 0;
        return index ? S_OK : E_NOINTERFACE;
    });
}

/// The options of the mask take their states from the enabled ones. Asking for any other option fails, as it must:
/// the control does not offer it.
STDMETHODIMP CActiveXDocControl::SetInterfaceSafetyOptions(REFIID iid, DWORD optionSetMask, DWORD enabledOptions) {
    return ComBoundary([&] {
        const std::optional<std::size_t> index = SafeInterfaceIndex(iid);
        if (!index)
            return E_NOINTERFACE;
        if ((optionSetMask & ~kSafeOptions) != 0)
            return E_FAIL;
        DWORD& options = m_enabledOptions[*index];
        options = (options & ~optionSetMask) | (enabledOptions & optionSetMask);
        return S_OK;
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

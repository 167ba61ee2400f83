// Stock properties, events, persistence and property pages.

#include "platform/ole/control/OleControl.h"

#include <array>

#include "platform/win/Resources.h"

namespace {

constexpr CSize kDefaultPixels{100, 50};
constexpr OleColor kWindowColor{0x80000000 | COLOR_WINDOW};
constexpr OleColor kWindowTextColor{0x80000000 | COLOR_WINDOWTEXT};
constexpr wchar_t kContentsStream[] = L"Contents";

std::vector<std::uint8_t> ReadToEnd(IStream& stream) {
    std::vector<std::uint8_t> content;
    std::array<std::uint8_t, 16384> piece;
    for (ULONG count = 0;; content.insert(content.end(), piece.begin(), piece.begin() + count)) {
        count = 0;
        ThrowIfFailed(stream.Read(piece.data(), CountOf(piece), &count));
        if (count == 0)
            return content;
    }
}

}  // namespace

COleControl::COleControl(const ControlClass& controlClass)
    : m_posRect(CRect::FromSize({}, kDefaultPixels)),
      m_extent(PixelsToHimetric(kDefaultPixels)),
      m_class(controlClass),
      m_backColor(kWindowColor),
      m_foreColor(kWindowTextColor),
      m_font({"MS Sans Serif", 12}, [this] { OnStockPropertyChanged(DISPID_FONT); }),
      m_events(*this, controlClass.eventsId, CConnectionPoint::Kind::Dispatch),
      m_propertySinks(*this, IID_IPropertyNotifySink, CConnectionPoint::Kind::Custom) {}

void* COleControl::FindInterface(REFIID iid) {
    return CComObject::FindInterface(iid == GetDispatchMembers().InterfaceId() ? IID_IDispatch : iid);
}

void COleControl::OnFinalRelease() {
    DestroyWindow();
}

std::shared_ptr<void> COleControl::DispatchTarget(void* control) {
    EnsureInitialized();
    return {std::shared_ptr<void>(), control};  // The call itself holds a reference.
}

void COleControl::SetBorderStyle(short style) {
    if (style != 0 && style != 1)
        throw CComError(CTL_E_INVALIDPROPERTYVALUE);
    SetStock(DISPID_BORDERSTYLE, m_borderStyle, style);
}

void COleControl::SetFont(const ComPtr<IFontDisp>& font) {
    m_font.SetFontDispatch(font);
    OnStockPropertyChanged(DISPID_FONT);
}

void COleControl::OnStockPropertyChanged(DISPID id) {
    const auto alive = KeepAlive();
    SetModifiedFlag();
    ApplyWindowStyle();
    InvalidateControl();
    m_propertySinks.ForEachSink<IPropertyNotifySink>([id](IPropertyNotifySink& sink) { sink.OnChanged(id); });
}

void COleControl::SetReadyState(int state) {
    if (std::exchange(m_readyState, state) == state)
        return;
    const auto alive = KeepAlive();
    m_propertySinks.ForEachSink<IPropertyNotifySink>([](auto& sink) { sink.OnChanged(DISPID_READYSTATE); });
    FireEvent(DISPID_READYSTATECHANGE, state);
}

template <class T>
T COleControl::GetAmbient(DISPID id, T fallback) const {
    const CDispatchDriver ambients(QueryAs<IDispatch>(m_clientSite.Get()));
    if (ambients)
        ComBoundary([&] { fallback = ambients.Get<T>(id); });
    return fallback;
}

STDMETHODIMP COleControl::OnAmbientPropertyChange(DISPID id) {
    return ComBoundary([&] { OnAmbientChanged(id); });
}

STDMETHODIMP COleControl::GetControlInfo(CONTROLINFO* info) {
    return ComBoundary([&] { Required(info) = {sizeof *info, nullptr, 0, 0}; });
}

STDMETHODIMP COleControl::FreezeEvents(BOOL freeze) {
    m_eventFreezes = std::max(m_eventFreezes + (freeze ? 1 : -1), 0);
    return S_OK;
}

void COleControl::FireEventWith(DISPID event, std::span<VARIANT> reversedArguments) {
    if (AreEventsFrozen())
        return;
    const auto alive = KeepAlive();
    m_events.ForEachSink<IDispatch>([&](IDispatch& sink) {
        DISPPARAMS parameters{reversedArguments.data(), nullptr, static_cast<UINT>(reversedArguments.size()), 0};
        Variant ignored;
        sink.Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &ignored, nullptr, nullptr);
    });
}

STDMETHODIMP COleControl::EnumConnectionPoints(IEnumConnectionPoints** points) {
    return ComBoundary([&] { ReturnInterface(EnumerateConnectionPoints({&m_events, &m_propertySinks}), points); });
}

STDMETHODIMP COleControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    return ComBoundary([&] {
        Required(point) = nullptr;
        if (iid != m_events.InterfaceId() && iid != IID_IDispatch && iid != IID_IPropertyNotifySink)
            throw CComError(CONNECT_E_NOCONNECTION);
        ReturnInterface(ComPtr<IConnectionPoint>(iid == IID_IPropertyNotifySink ? &m_propertySinks : &m_events), point);
    });
}

STDMETHODIMP COleControl::GetClassInfo(ITypeInfo** info) {
    return ComBoundary([&] { ReturnInterface(LoadOwnTypeInfo(m_class.id), info); });
}

STDMETHODIMP COleControl::GetGUID(DWORD kind, GUID* id) {
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    return ComBoundary([&] { Required(id) = m_class.eventsId; });
}

STDMETHODIMP COleControl::GetClassID(CLSID* id) {
    return ComBoundary([&] { Required(id) = m_class.id; });
}

STDMETHODIMP COleControl::GetUserType(DWORD, LPOLESTR* name) {
    return ComBoundary([&] {
        LPOLESTR& result = Required(name);
        result = AllocateForCaller(LoadResourceString(m_class.nameId));
    });
}

STDMETHODIMP COleControl::GetMiscStatus(DWORD, DWORD* status) {
    return ComBoundary([&] { Required(status) = m_class.miscStatus; });
}

void COleControl::ExchangeStockProperties(CPropExchange& exchange, unsigned properties) {
    // The container may have set the extent already, so a load without one keeps it.
    const CSize defaultExtent = exchange.IsLoading() ? m_extent : CSize{};
    exchange.Exchange("_ExtentX", m_extent.cx, defaultExtent.cx);
    exchange.Exchange("_ExtentY", m_extent.cy, defaultExtent.cy);

    if (properties & kStockBackColor)
        exchange.Exchange("BackColor", m_backColor, GetAmbient(DISPID_AMBIENT_BACKCOLOR, kWindowColor));
    if (properties & kStockForeColor)
        exchange.Exchange("ForeColor", m_foreColor, GetAmbient(DISPID_AMBIENT_FORECOLOR, kWindowTextColor));
    if (properties & kStockFont) {
        const auto ambient = GetAmbient<ComPtr<IFont>>(DISPID_AMBIENT_FONT, nullptr);
        exchange.Exchange("Font", m_font, ambient ? DescribeFont(*ambient.Get()) : m_font.Default());
    }
    if (properties & kStockCaption)
        exchange.Exchange("Caption", m_caption, "");
    if (properties & kStockBorderStyle)
        exchange.Exchange("BorderStyle", m_borderStyle, 0);
    if (properties & kStockEnabled)
        exchange.Exchange("Enabled", m_enabled, true);
}

void COleControl::Serialize(CArchive& archive) {
    CPropExchange exchange(archive);
    DoPropExchange(exchange);
}

void COleControl::EnsureInitialized() {
    if (!m_initialized)
        LoadProperties({});
}

void COleControl::LoadProperties(CPropExchange exchange) {
    m_initialized = true;
    DoPropExchange(exchange);
    OnLoaded();
}

void COleControl::OnLoaded() {
    m_modified = false;
    ApplyWindowStyle();
    InvalidateControl();
}

CArchive COleControl::StoreState() {
    EnsureInitialized();
    CArchive archive;
    Serialize(archive);
    return archive;
}

STDMETHODIMP COleControl::InitNew() {
    return ComBoundary([&] { LoadProperties({}); });
}

STDMETHODIMP COleControl::Load(IStream* stream) {
    return ComBoundary([&] {
        const std::vector<std::uint8_t> content = ReadToEnd(Required(stream));
        EnsureInitialized();  // What a damaged archive does not reach keeps its default.
        CArchive archive(content);
        Serialize(archive);
        OnLoaded();

        // The container's own data may follow.
        LARGE_INTEGER back{};
        back.QuadPart = -static_cast<LONGLONG>(archive.Remaining());
        return back.QuadPart == 0 ? S_OK : stream->Seek(back, STREAM_SEEK_CUR, nullptr);
    });
}

STDMETHODIMP COleControl::Save(IStream* stream, BOOL clearDirty) {
    return ComBoundary([&] {
        const CArchive archive = StoreState();
        ULONG written = 0;
        ThrowIfFailed(Required(stream).Write(archive.Stored().data(), CountOf(archive.Stored()), &written));
        if (written != archive.Stored().size())
            throw CComError(STG_E_MEDIUMFULL);
        m_modified = m_modified && !clearDirty;
    });
}

STDMETHODIMP COleControl::GetSizeMax(ULARGE_INTEGER* size) {
    return ComBoundary([&] { Required(size).QuadPart = StoreState().Stored().size(); });
}

STDMETHODIMP COleControl::Load(IStorage* storage) {
    return ComBoundary([&] {
        ComPtr<IStream> stream;
        ThrowIfFailed(
            Required(storage).OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream));
        return Load(stream.Get());
    });
}

STDMETHODIMP COleControl::Save(IStorage* storage, BOOL sameAsLoad) {
    return ComBoundary([&] {
        constexpr DWORD kMode = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;
        ComPtr<IStream> stream;
        ThrowIfFailed(Required(storage).CreateStream(kContentsStream, kMode, 0, 0, &stream));
        return Save(stream.Get(), sameAsLoad);
    });
}

STDMETHODIMP COleControl::Load(IPropertyBag* bag, IErrorLog*) {
    return ComBoundary([&] { LoadProperties(CPropExchange::LoadingFrom(Required(bag))); });
}

STDMETHODIMP COleControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    return ComBoundary([&] {
        EnsureInitialized();
        CPropExchange exchange = CPropExchange::SavingTo(Required(bag));
        DoPropExchange(exchange);
        m_modified = m_modified && !clearDirty;
    });
}

STDMETHODIMP COleControl::GetPages(CAUUID* pages) {
    return ComBoundary([&] {
        CAUUID& result = Required(pages) = {};
        const std::vector<CLSID> ids = GetPropPageIDs();
        result.pElems = static_cast<GUID*>(AllocateForCaller(ids.data(), ids.size() * sizeof(GUID)));
        result.cElems = CountOf(ids);
    });
}

void COleControl::OnProperties(HWND parent) {
    std::vector<CLSID> pages = GetPropPageIDs();
    if (pages.empty())
        return;
    ComPtr<IUnknown> self = KeepAlive();
    const std::wstring title = Widen(LoadResourceString(m_class.nameId));
    ThrowIfFailed(OleCreatePropertyFrame(GetAncestor(parent, GA_ROOT), 0, 0, title.c_str(), 1, self.GetAddressOf(),
                                         CountOf(pages), pages.data(), GetUserDefaultLCID(), 0, nullptr));
}

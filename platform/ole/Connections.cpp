/*
 * Implements both ends of COM connection points. On the source's side, Advise stores a sink under
 * a new cookie, and Unadvise and IsConnected find it again by that cookie. On the client's side,
 * CSinkConnection looks up the point and advises a sink, and CEventConnection does so with a
 * CEventSink that passes events to a handler function.
 */
#include "platform/ole/Connections.h"

#include "platform/ole/Enumerator.h"

namespace {

CONNECTDATA HandOutConnection(const CConnectionPoint::Connection& connection) {
    // The copy adds a reference and Detach gives it away, so whoever receives the structure must
    // release the sink.
    return {ComPtr<IUnknown>(connection.sink).Detach(), connection.cookie};
}

IConnectionPoint* HandOutPoint(const ComPtr<IConnectionPoint>& point) {
    return ComPtr<IConnectionPoint>(point).Detach();
}

class CEventSink final : public CComObject<IDispatch> {
public:
    CEventSink(const IID& eventsId, CEventConnection::Handler handler)
        : m_eventsId(eventsId), m_handler(std::move(handler)) {}

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        return ComBoundary([&] { Required(count) = 0; });
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override {
        return ComBoundary([&] {
            // Automation passes arguments last first: a call with (1, 2) arrives as {2, 1} and is
            // turned round here. The VARIANTs are copied bitwise and still belong to the caller,
            // so a handler must copy what it wants to keep.
            const std::span reversed(Required(parameters).rgvarg, parameters->cArgs);
            m_handler(id, std::vector(reversed.rbegin(), reversed.rend()));
        });
    }

private:
    void* FindInterface(REFIID iid) override {
        // A source asks the sink for its events interface by that id. A dispatch interface is
        // called through IDispatch, so the same pointer answers both.
        return CComObject::FindInterface(iid == m_eventsId ? IID_IDispatch : iid);
    }

    IID m_eventsId;
    CEventConnection::Handler m_handler;
};

}  // namespace

bool CConnectionPoint::IsConnected(DWORD cookie) const {
    return std::ranges::find(m_connections, cookie, &Connection::cookie) != m_connections.end();
}

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = MatchInterface<IConnectionPoint>(this, iid);
    if (!*object)
        return E_NOINTERFACE;
    // Counted on the container, so a client that holds only the point keeps the whole object
    // alive.
    AddRef();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* iid) {
    return ComBoundary([&] { Required(iid) = m_interfaceId; });
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    return ComBoundary([&] { ReturnInterface(ComPtr<IConnectionPointContainer>(&m_container), container); });
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    return ComBoundary([&] {
        // Cleared before anything else can fail. The first cookie handed out is 1, so 0 does not
        // look like a connection.
        Required(cookie) = 0;
        ComPtr<IUnknown> typed;
        Required(sink).QueryInterface(m_interfaceId, reinterpret_cast<void**>(typed.GetAddressOf()));
        // A sink for a dispatch interface may know only IDispatch, which is enough to call it. A
        // custom interface has its own methods, so there the sink must have exactly that one.
        if (!typed && m_kind == Kind::Dispatch)
            typed = QueryAs<IDispatch>(sink).Get();
        if (!typed)
            throw CComError(CONNECT_E_CANNOTCONNECT);
        // Cookies count up instead of being reused, so ForEachSink, walking a copy of the list,
        // does not take a new sink for one removed meanwhile.
        m_connections.push_back({++m_lastCookie, typed});
        *cookie = m_lastCookie;
    });
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie) {
    const auto connection = std::ranges::find(m_connections, cookie, &Connection::cookie);
    if (connection == m_connections.end())
        return CONNECT_E_NOCONNECTION;
    const ComPtr<IUnknown> sink = connection->sink;  // Released once the list is in order: it may call back.
    m_connections.erase(connection);
    return S_OK;
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** connections) {
    using Enumerator = CEnumerator<IEnumConnections, Connection, CONNECTDATA, HandOutConnection>;
    return ComBoundary([&] { ReturnInterface(MakeCom<Enumerator>(m_connections), connections); });
}

ComPtr<IEnumConnectionPoints> EnumerateConnectionPoints(std::vector<ComPtr<IConnectionPoint>> points) {
    using Enumerator = CEnumerator<IEnumConnectionPoints, ComPtr<IConnectionPoint>, IConnectionPoint*, HandOutPoint>;
    return MakeCom<Enumerator>(std::move(points)).Get();
}

CSinkConnection::CSinkConnection(IUnknown* source, const IID& interfaceId, IUnknown* sink) {
    const auto container = QueryAs<IConnectionPointContainer>(source);
    ThrowIfFailed(container ? container->FindConnectionPoint(interfaceId, &m_point) : E_NOINTERFACE);
    // If this throws, the destructor does not run, so there is no Unadvise for a connection that
    // was not made.
    ThrowIfFailed(m_point->Advise(sink, &m_cookie));
}

// The local reference to the sink ends with this initialiser; from then on the one taken by the
// source in Advise keeps it alive.
CEventConnection::CEventConnection(IUnknown* source, const IID& eventsId, Handler handler)
    : m_connection(source, eventsId, MakeCom<CEventSink>(eventsId, std::move(handler)).Get()) {}

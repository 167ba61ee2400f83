#pragma once

#include <functional>
#include <vector>

#include "platform/ole/Variant.h"

/// One outgoing interface of an object. It is a member of that object and shares its lifetime.
class CConnectionPoint final : public IConnectionPoint {
public:
    struct Connection {
        DWORD cookie;
        ComPtr<IUnknown> sink;  ///< Really the outgoing interface.
    };

    enum class Kind { Dispatch, Custom };

    CConnectionPoint(IConnectionPointContainer& container, const IID& interfaceId, Kind kind)
        : m_container(container), m_interfaceId(interfaceId), m_kind(kind) {}

    const IID& InterfaceId() const { return m_interfaceId; }

    /// Calls each sink, which may connect and disconnect sinks meanwhile.
    template <class Interface, class Call>
    void ForEachSink(Call call) const {
        for (const Connection& connection : std::vector(m_connections)) {
            if (IsConnected(connection.cookie))
                call(*static_cast<Interface*>(connection.sink.Get()));
        }
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_container.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    bool IsConnected(DWORD cookie) const;

    IConnectionPointContainer& m_container;
    IID m_interfaceId;
    Kind m_kind;
    std::vector<Connection> m_connections;
    DWORD m_lastCookie = 0;
};

ComPtr<IEnumConnectionPoints> EnumerateConnectionPoints(std::vector<ComPtr<IConnectionPoint>> points);

/// Connects a sink to an outgoing interface of an object, for as long as this lives.
class CSinkConnection {
public:
    /// Throws CComError when the object has no such interface.
    CSinkConnection(IUnknown* source, const IID& interfaceId, IUnknown* sink);
    ~CSinkConnection() { m_point->Unadvise(m_cookie); }

    CSinkConnection(const CSinkConnection&) = delete;
    CSinkConnection& operator=(const CSinkConnection&) = delete;

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

/// Receives the events of a dispatch interface, for as long as this lives.
class CEventConnection {
public:
    /// The arguments come in the order of their declaration.
    using Handler = std::function<void(DISPID event, std::span<const VARIANT> arguments)>;

    CEventConnection(IUnknown* source, const IID& eventsId, Handler handler);

private:
    CSinkConnection m_connection;
};

#pragma once

#include "platform/ole/DispatchDriver.h"
#include "platform/win/Wnd.h"

class CControlSite;

/// Keeps OLE initialised on the thread; a browser that loads plug-ins need not have done that.
class COleSession {
public:
    COleSession() : m_started(SUCCEEDED(OleInitialize(nullptr))) {}
    ~COleSession() {
        if (m_started)
            OleUninitialize();
    }

    COleSession(const COleSession&) = delete;
    COleSession& operator=(const COleSession&) = delete;

private:
    bool m_started;
};

/// Holds one ActiveX control, active in place, as a child of a window.
class CControlHost {
public:
    /// Loads the control from `properties`, or else initialises it as new. Throws CComError; with
    /// REGDB_E_CLASSNOTREG when the control is not installed. The control reaches `services` through its site, and
    /// `page` as the moniker of its container: a page has one, an application none.
    CControlHost(const CLSID& classId, HWND parent, const CRect& rect, IPropertyBag* properties = nullptr,
                 IServiceProvider* services = nullptr, IMoniker* page = nullptr);
    ~CControlHost();

    CControlHost(const CControlHost&) = delete;
    CControlHost& operator=(const CControlHost&) = delete;

    ComPtr<IDispatch> Dispatch() const { return QueryAs<IDispatch>(m_object.Get()); }
    CWindow Window() const;
    /// In the parent's client coordinates.
    void Move(const CRect& rect);

private:
    void Start(const CLSID& classId, IPropertyBag* properties);
    void Stop();

    COleSession m_session;
    ComPtr<CControlSite> m_site;
    ComPtr<IOleObject> m_object;
};

#pragma once

#include "platform/ole/container/ControlHost.h"
#include "tools/browser/Embedding.h"

class CPageServices;

/// A registered control on a page, with its parameters in a property bag.
class CEmbeddedControl : public IEmbedding {
public:
    /// URLs among the parameters are relative to `pageUrl`. Throws CComError.
    CEmbeddedControl(const std::string& progId, const PageParameters& parameters, const std::string& pageUrl,
                     HWND parent, const CRect& rect);
    ~CEmbeddedControl() override;

    /// The control as the page's scripts see it.
    CDispatchDriver Script() const { return CDispatchDriver(m_host.Dispatch()); }

    CWindow Window() const override { return m_host.Window(); }
    void Move(const CRect& rect) override { m_host.Move(rect); }
    bool IsLoading() const override;
    /// How many of the page's downloads for the control are under way.
    int DownloadsUnderWay() const;

private:
    ComPtr<CPageServices> m_services;
    CControlHost m_host;
};

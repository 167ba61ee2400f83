#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ole/Com.h"

class CBindCallback;

/// Fetches a URL in the background of the calling thread, which must dispatch messages. Ending this ends the
/// download, and nothing is reported after that.
class CDownload {
public:
    /// Gets the whole content, or none after an error, an error page or a transfer that broke off. It may run before
    /// the constructor returns, and may end the download object.
    using Completion = std::function<void(std::optional<std::string> content)>;

    /// Given a control's site, its browser resolves the URL against the page and applies its own rules to it.
    CDownload(const std::string& url, IUnknown* site, Completion completion);
    ~CDownload();

    CDownload(const CDownload&) = delete;
    CDownload& operator=(const CDownload&) = delete;

private:
    ComPtr<CBindCallback> m_callback;
};

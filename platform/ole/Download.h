#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ole/Com.h"

class CBindCallback;

/// What the downloads of one control may reach over its life. The page that the control's site named last holds until
/// a site names another, so that a control that its page has let go of keeps that page's rules; only a control whose
/// sites have never named a page is an application's. A control without a site fetches nothing.
class CPageReach {
public:
    /// Notes the page that the site names, if it names one.
    void Note(IUnknown* site) noexcept;
    /// The page noted last; null while none was.
    IMoniker* Page() const { return m_page.Get(); }

private:
    ComPtr<IMoniker> m_page;
};

/// How a transfer ended, for whoever passes the bytes on as a browser does.
struct Transfer {
    std::string content;            ///< What arrived, also of a transfer that broke off.
    std::size_t announcedSize = 0;  ///< 0 when the server named no length.
    bool failed = false;            ///< An error, an error page, or a URL that was refused.
    bool outOfMemory = false;       ///< The memory could not hold the content, which is then a failure too.
};

/// The content of a transfer that ended with all that the server announced; none otherwise.
std::optional<std::string> WholeContent(Transfer transfer);

/// Fetches a URL in the background of the calling thread, which must dispatch messages. Ending this ends the
/// download, and nothing is reported after that.
///
/// The content takes the room that the server announces at once, so that a large file is not copied while it grows.
///
/// A URL longer than the system's parsers take is refused. So is one that a page may not reach: when the control's
/// site names the page's URL, a URL of another scheme than http, https and the page's own (which counts only where it
/// nests no other location), or of a more trusted security zone than the page's (a local file or a share for a page
/// from the Internet). A site that names no page is an application's, which may fetch http, https and local files. A
/// relative URL is judged once it is resolved against the page, and every refusal comes before anything binds the URL.
/// The binding does not follow a server's redirect itself: its target is judged like the URL that was named, and
/// bound in turn, for at most five redirects; a target that would be refused ends the download as failed. A redirect
/// without a target is the content; where the system drops that, the URL is asked for once more without a binding.
class CDownload {
public:
    /// Gets the whole content, or none after an error, an error page or a transfer that broke off. It may run before
    /// the constructor returns, and may end the download object.
    using Completion = std::function<void(std::optional<std::string> content)>;
    /// Gets whatever arrived; as Completion otherwise.
    using TransferEnd = std::function<void(Transfer transfer)>;

    /// Given a control's site, its browser resolves the URL against the page and applies its own rules to it.
    CDownload(const std::string& url, IUnknown* site, Completion completion);
    CDownload(const std::string& url, IUnknown* site, TransferEnd end);
    /// A control's download: `reach` notes the page of the control's site, and the rules of its page hold. Without a
    /// site nothing is fetched.
    CDownload(const std::string& url, IUnknown* site, CPageReach& reach, TransferEnd end);
    ~CDownload();

    CDownload(const CDownload&) = delete;
    CDownload& operator=(const CDownload&) = delete;

private:
    ComPtr<CBindCallback> m_callback;
};

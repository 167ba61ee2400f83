#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/Wnd.h"

/// The attributes of an EMBED element, or the parameters of an OBJECT.
using PageParameters = std::vector<std::pair<std::string, std::string>>;

/// A plug-in or a control on a page.
class IEmbedding {
public:
    virtual ~IEmbedding() = default;

    virtual CWindow Window() const = 0;
    virtual void Move(const CRect& rect) = 0;
    /// Whether a download is under way.
    virtual bool IsLoading() const = 0;
};

/// A URL stays as it is; a path becomes a file URL.
std::string ToUrl(const std::string& pathOrUrl);

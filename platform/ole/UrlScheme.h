#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Which kinds of URL the hosts fetch. A scheme that nests another location in its URL (mk:, ms-its:, its:) is judged
// by the system's zones by its outer scheme only, so a page of the Internet could read a local file through it. The
// hosts therefore fetch only what a record needs: the network's schemes, and the page's own.

/// The scheme of a URL in lower case: the letters, digits, "+", "-" and "." ahead of its first ":", beginning with a
/// letter, after the blanks and control characters that parsers skip at its start and the tabs and line breaks that
/// they drop anywhere. A drive letter ("C:\", "C:/") is the scheme "file". None for a relative URL.
template <typename Char>
std::optional<std::string> UrlScheme(std::basic_string_view<Char> url) {
    std::string scheme;
    bool started = false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<std::make_unsigned_t<Char>>(url[i]);
        if (c == '\t' || c == '\n' || c == '\r' || (!started && c <= ' '))
            continue;
        started = true;
        const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        if (c == ':') {
            if (scheme.empty())
                return std::nullopt;
            const bool drive = scheme.size() == 1 && i + 1 < url.size() && (url[i + 1] == '\\' || url[i + 1] == '/');
            return drive ? "file" : scheme;
        }
        if (!letter && (scheme.empty() || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return std::nullopt;
        scheme += static_cast<char>(letter ? c | 0x20 : c);
    }
    return std::nullopt;
}

inline std::optional<std::string> UrlScheme(std::string_view url) {
    return UrlScheme<char>(url);
}

inline std::optional<std::string> UrlScheme(std::wstring_view url) {
    return UrlScheme<wchar_t>(url);
}

/// Whether the scheme is one of the network's: http or https.
inline bool IsNetworkScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https";
}

/// Whether a control may fetch an absolute URL of the scheme for a page of the given scheme (none: there is no page,
/// as in an application): a network scheme always, and the page's own; without a page, local files too.
inline bool IsFetchedScheme(std::string_view scheme, const std::optional<std::string>& pageScheme) {
    return IsNetworkScheme(scheme) || scheme == pageScheme.value_or("file");
}

/// Whether the plug-in may ask its browser for a URL: one of the network, a local file (which the browser judges by
/// the page), or a relative one, which takes the page's scheme.
inline bool IsRequestedUrl(std::string_view url) {
    const std::optional<std::string> scheme = UrlScheme(url);
    return !scheme || IsNetworkScheme(*scheme) || *scheme == "file";
}

#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Which kinds of URL the hosts fetch. A scheme that nests another location in its URL (mk:, ms-its:, its:, mhtml:,
// res:, cdl:) is judged by the system's zones by its outer scheme only, so a page of the Internet could read a local
// file through it, and a page of such a scheme could read one through its own. The hosts therefore fetch only what a
// record needs: the network's schemes, and the page's own where it nests nothing. "local:" is the system's other name
// of "file:" and is judged as that.

/// The scheme of a URL in lower case: all that stands ahead of a ":" that comes before any "/", "?" and "#". Nothing is
/// skipped, so that a blank, a control character or a tab that some parser drops, ahead of the scheme or in it, stays
/// part of it and makes it one that no host fetches; a character outside ASCII stands there as the byte 0x80. A drive
/// letter ("C:\", "C:/") is the scheme "file". None for a relative URL.
template <typename Char>
std::optional<std::string> UrlScheme(std::basic_string_view<Char> url) {
    std::string scheme;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<std::make_unsigned_t<Char>>(url[i]);
        if (c == '/' || c == '?' || c == '#')
            return std::nullopt;
        const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        if (c == ':') {
            const bool drive = scheme.size() == 1 && (scheme[0] >= 'a' && scheme[0] <= 'z') && i + 1 < url.size() &&
                               (url[i + 1] == '\\' || url[i + 1] == '/');
            return drive ? "file" : scheme;
        }
        scheme += static_cast<char>(letter ? c | 0x20 : std::min<unsigned>(c, 0x80));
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

/// Whether a URL of the scheme may name another location inside it, such as a local file.
inline bool IsNestingScheme(std::string_view scheme) {
    constexpr std::string_view kNesting[] = {"mk", "ms-its", "its", "mhtml", "res", "cdl"};
    return std::ranges::find(kNesting, scheme) != std::end(kNesting);
}

/// The scheme that a URL of the scheme is judged as: the system reads "local:" as "file:".
inline std::string_view JudgedScheme(std::string_view scheme) {
    return scheme == "local" ? "file" : scheme;
}

/// Whether a control may fetch an absolute URL of the scheme for a page of the given scheme (none: there is no page,
/// as in an application): a network scheme always, and the page's own unless it nests another location; without a
/// page, local files too.
inline bool IsFetchedScheme(std::string_view scheme, const std::optional<std::string>& pageScheme) {
    scheme = JudgedScheme(scheme);
    if (IsNetworkScheme(scheme))
        return true;
    if (!pageScheme)
        return scheme == "file";
    return !scheme.empty() && scheme == JudgedScheme(*pageScheme) && !IsNestingScheme(scheme);
}

/// Whether the plug-in may ask its browser for a URL: one of the network, a local file (which the browser judges by
/// the page), or a relative one, which takes the page's scheme.
inline bool IsRequestedUrl(std::string_view url) {
    const std::optional<std::string> scheme = UrlScheme(url);
    return !scheme || IsNetworkScheme(*scheme) || JudgedScheme(*scheme) == "file";
}

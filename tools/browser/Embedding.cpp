/*
 * Makes a path absolute and turns it into a file URL; a URL, or a path for which either step
 * fails, comes back unchanged.
 */
#include "tools/browser/Embedding.h"

#include <shlwapi.h>

#include <array>

std::string ToUrl(const std::string& pathOrUrl) {
    std::array<char, 4096> path{};
    std::array<char, 3 * 4096> url{};
    DWORD length = CountOf(url);
    if (PathIsURLA(pathOrUrl.c_str()) || !GetFullPathNameA(pathOrUrl.c_str(), CountOf(path), path.data(), nullptr) ||
        FAILED(UrlCreateFromPathA(path.data(), url.data(), &length, 0)))
        return pathOrUrl;
    return url.data();
}

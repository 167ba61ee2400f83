#pragma once

#include <cstddef>

/// The most characters of a URL that the system's parsers take: INTERNET_MAX_URL_LENGTH less its terminator. A longer
/// one overruns them, so it is refused before anything parses it.
constexpr std::size_t kLongestUrl = 2083;

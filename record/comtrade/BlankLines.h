#pragma once

#include <algorithm>
#include <string_view>

/// How the text of a configuration or of ASCII data is cut into lines. In both ways a line ends at LF, CR LF or a
/// lone CR, so that a set reads the same from a file and from a download.
enum class BlankLines {
    /// For files on disk: every line counts. A blank one is a line of empty fields in a configuration, and ends the
    /// data.
    EndText,
    /// For downloads: blank lines are passed over, and a zero byte ends the text.
    Skip,
};

/// The length of the line end at the front of `text`: LF, CR LF or a lone CR; 0 for none. Carriage returns right
/// before a line feed, which some writers double, belong to its line end.
inline std::size_t LineEndLength(std::string_view text) {
    const std::size_t returns = std::min(text.find_first_not_of('\r'), text.size());
    if (returns < text.size() && text[returns] == '\n')
        return returns + 1;
    return std::min<std::size_t>(returns, 1);
}

/// The length of the whole lines at the front of `text`, a piece of a longer text. A carriage return at its end may
/// be the first half of a line end that the next piece completes.
inline std::size_t WholeLinesLength(std::string_view text) {
    return text.substr(0, text.find_last_not_of('\r') + 1).find_last_of("\r\n") + 1;
}

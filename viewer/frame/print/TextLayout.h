#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// An information line as it is printed. The lines of the value are separated by line feeds.
struct TextBlock {
    std::string label;
    std::string value;

    bool operator==(const TextBlock&) const = default;
};

/// One block for each line that has a "$$"; a line without one continues the block before it.
std::vector<TextBlock> SplitTextBlocks(std::string_view text);

/// Takes one line off the front of a text that is not empty: up to a line break, else up to the last blank that
/// fits, else as much as fits, and at least one character. `fitting` characters of the text fit into the line.
std::string_view TakeLine(std::string_view& text, std::size_t fitting);

/// The text, or else "..." and as much of its end as fits; none when that would be less than two characters.
std::optional<std::string> ShortenToFit(const std::string& text, const std::function<bool(std::string_view)>& fits);

/*
 * Splits the information text into labels and values, breaks values into lines and shortens texts
 * that are too long. Nothing here measures: callers pass a number of characters or a test, so the
 * rules do not depend on a device.
 */
#include "viewer/frame/print/TextLayout.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace {

constexpr std::string_view kLabelEnd = "$$";
constexpr std::string_view kFiller = "$ \n";
constexpr std::string_view kEllipsis = "...";

std::string_view WithoutLeading(std::string_view text, std::string_view characters) {
    // A text made up only of these characters becomes empty; the minimum keeps npos away from
    // substr.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view WithoutTrailing(std::string_view text, std::string_view characters) {
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

}  // namespace

std::vector<TextBlock> SplitTextBlocks(std::string_view text) {
    std::string plain(text);
    std::erase(plain, '\r');
    std::vector<TextBlock> blocks;
    for (std::string_view line : Split(plain, '\n')) {
        line = WithoutTrailing(blocks.empty() ? line : WithoutLeading(line, " "), " ");
        // The value keeps its "$$" for now: "Name: $$$5" gives the label "Name:" and the value
        // "$$$5", which becomes "5" below. Lines before the first mark are dropped.
        if (const std::size_t mark = line.find(kLabelEnd); mark != std::string_view::npos)
            blocks.push_back(
                {std::string(WithoutTrailing(line.substr(0, mark), kFiller)), std::string(line.substr(mark))});
        else if (!blocks.empty())
            blocks.back().value.append("\n").append(line);
    }
    // Trimmed only after all continuation lines are joined, so that line feeds within a value
    // survive.
    for (TextBlock& block : blocks)
        block.value = std::string(WithoutTrailing(WithoutLeading(block.value, kFiller), kFiller));
    return blocks;
}

std::string_view TakeLine(std::string_view& text, std::size_t fitting) {
    // A blank or a line break may stand just behind the last character that fits.
    const std::string_view reach = text.substr(0, std::min(fitting, text.size()) + 1);
    // For "one two three" and 7, the reach is "one two " with its blank at 7, so the line is "one
    // two" and "three" remains.
    std::size_t length = reach.find('\n');
    if (length == std::string_view::npos)
        length = fitting >= text.size() ? text.size() : reach.rfind(' ');
    // Taking at least one character lets callers loop until the text is empty, even if nothing
    // fits.
    if (length == std::string_view::npos || length == 0)
        length = std::max<std::size_t>(std::min(fitting, text.size()), 1);

    const std::string_view line = text.substr(0, length);
    text = WithoutLeading(text.substr(length), kFiller);
    return line;
}

std::optional<std::string> ShortenToFit(const std::string& text, const std::function<bool(std::string_view)>& fits) {
    if (fits(text))
        return text;
    const auto shortened = [&](std::size_t kept) { return std::string(kEllipsis) + text.substr(text.size() - kept); };

    // Halves the range between a length that fits and one that does not. Ten characters with room
    // for nine start at 0 and 7, try 3, 5 and 6, and keep 6. Keeping 7 would be as long as the
    // full text.
    std::size_t kept = 0;
    std::size_t tooMany = text.size() - std::min(kEllipsis.size(), text.size());
    while (kept + 1 < tooMany) {
        const std::size_t middle = kept + (tooMany - kept) / 2;
        (fits(shortened(middle)) ? kept : tooMany) = middle;
    }
    return kept >= 2 ? std::optional(shortened(kept)) : std::nullopt;
}

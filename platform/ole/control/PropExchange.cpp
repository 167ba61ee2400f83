/*
 * Passes a version number and a font through the header's typed exchange, piece by piece, and
 * writes single values to a property bag.
 */
#include "platform/ole/control/PropExchange.h"

std::uint32_t CPropExchange::ExchangeVersion(std::uint32_t current) {
    auto version = static_cast<int>(current);
    // The default differs by direction. With a current version of 3, a bag without an entry loads
    // as 3, while saving compares 3 with 0 and so does store it.
    Exchange("_Version", version, m_loading ? version : 0);
    return static_cast<std::uint32_t>(version);
}

void CPropExchange::Exchange(const std::string& name, CFontHolder& font, const FontDescription& defaultFont) {
    FontDescription description = font.Description();
    Exchange(name + ".Name", description.name, defaultFont.name);
    Exchange(name + ".Size", description.points, defaultFont.points);
    Exchange(name + ".Weight", description.weight, defaultFont.weight);
    Exchange(name + ".Charset", description.charset, defaultFont.charset);
    Exchange(name + ".Italic", description.italic, defaultFont.italic);
    Exchange(name + ".Underline", description.underline, defaultFont.underline);
    Exchange(name + ".Strikethrough", description.strikethrough, defaultFont.strikethrough);
    // The font is set once, after all seven parts are known; saving leaves it untouched.
    if (m_loading)
        font.SetDescription(description);
}

void CPropExchange::Write(const std::string& name, Variant value) {
    ThrowIfFailed(m_bag->Write(Widen(name).c_str(), &value));
}

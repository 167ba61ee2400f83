/*
 * Translates between ANSI bytes and their written forms, with one table for both directions.
 * Encoding goes byte by byte, while decoding repeatedly takes one character off the front, in
 * whichever form it stands there.
 */
#include "framework/xml/XmlEntities.h"

#include <algorithm>

namespace {

// Encoding uses only the first form; decoding takes either. An empty second form means that there
// is none.
struct Entity {
    char character;
    std::string_view written;
    std::string_view alsoRead;
};

// The numbers of the superscripts and of the degree sign are not the standard ones, but stored files hold them.
constexpr Entity kEntities[] = {
    {'\xE4', "&#228;", "&auml;"},
    {'\xF6', "&#246;", "&ouml;"},
    {'\xFC', "&#252;", "&uuml;"},
    {'\xC4', "&#196;", "&Auml;"},
    {'\xD6', "&#214;", "&Ouml;"},
    {'\xDC', "&#220;", "&Uuml;"},
    {'\xDF', "&#223;", "&szlig;"},
    {'\xB5', "&#181;", "&micro;"},
    {'<', "&lt;", ""},
    {'>', "&gt;", ""},
    {'&', "&amp;", ""},
    {'"', "&quot;", ""},
    {'\'', "&#039;", "&apos;"},
    {'\xB2', "&#175;", "&sup2;"},
    {'\xB3', "&#176;", "&sup3;"},
    {'\xA7', "&#167;", "&sect;"},
    {'\xB0', "&#186;", "&deg;"},
    {'\xF3', "&#243;", "&oacute;"},
};

struct Decoded {
    char character;
    std::size_t length;
};

// The text must not be empty. After C2 the second byte already is the ANSI byte; after C3 it lacks
// 0x40, so C3 A4 gives E4. An unknown entity yields just its ampersand.
Decoded DecodeFront(std::string_view text) {
    if (text.size() > 1 && text[0] == '\xC2')
        return {text[1], 2};
    if (text.size() > 1 && text[0] == '\xC3')
        return {static_cast<char>(text[1] + 0x40), 2};
    if (text[0] == '&') {
        for (const Entity& entity : kEntities) {
            for (const std::string_view form : {entity.written, entity.alsoRead}) {
                // Every text starts with an empty form, which would match with length 0 and keep
                // DecodeEntities from ever advancing.
                if (!form.empty() && text.starts_with(form))
                    return {entity.character, form.size()};
            }
        }
    }
    return {text[0], 1};
}

}  // namespace

std::string DecodeEntities(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const Decoded decoded = DecodeFront(text);
        result += decoded.character;
        text.remove_prefix(decoded.length);
    }
    return result;
}

std::string EncodeEntities(std::string_view text) {
    std::string result;
    for (const char character : text) {
        const Entity* entity = std::ranges::find(kEntities, character, &Entity::character);
        if (entity != std::end(kEntities))
            result += entity->written;
        else
            result += character;
    }
    return result;
}

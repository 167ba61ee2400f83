/*
 * Parses by recursive descent over one position in the text. ParseItem reads a start tag and
 * leaves the rest to ParseContent, which calls ParseItem again for each child through
 * ParseChildOrData. Where a guess fails, the caller puts the position back and reads the same text
 * another way; syntax errors leave by exception.
 */
#include "framework/xml/XmlParser.h"

#include <algorithm>

#include "framework/xml/XML_Item.h"
#include "framework/xml/XmlEntities.h"
#include "platform/base/Text.h"

namespace {

/// Parsing, writing and deleting a tree all recurse, on the browser's stack.
constexpr int kDeepestNesting = 256;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameCharacter(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '-';
}

[[noreturn]] void BadSyntax() {
    throw CMyException();
}

}  // namespace

bool CXmlParser::ParseItem(CXML_Item& item, int depth) {
    if (!OpenTag())
        return false;
    if (Accept('/')) {
        // The parent's end tag, which must have a name.
        if (Accept('>'))
            BadSyntax();
        return false;
    }
    // Tested after the end tag, so an item at depth 255 may still be empty or hold data, though
    // its first child would throw.
    if (depth >= kDeepestNesting)
        BadSyntax();

    item.SetName(GetIdentifier());
    while (!Accept('>')) {
        if (Accept('/')) {
            ParseEndTag(item);
            return true;
        }
        ParseAttribute(item);
    }
    return ParseContent(item, depth);
}

void CXmlParser::SkipBlanks() {
    // When only blanks remain the search gives npos, the largest value, and the minimum turns it
    // into the end of the text.
    m_position = std::min(m_text.find_first_not_of(" \t\n\r", m_position), m_text.size());
}

// Blanks stay skipped even when the answer is false. At the end Peek gives a zero byte, which the
// text itself cannot contain, so nothing is accepted there.
bool CXmlParser::Accept(char expected) {
    SkipBlanks();
    if (Peek() != expected)
        return false;
    ++m_position;
    return true;
}

void CXmlParser::Require(char expected) {
    if (!Accept(expected))
        BadSyntax();
}

/// The text up to one of the characters, which must follow.
std::string_view CXmlParser::ReadUntil(std::string_view stops) {
    const std::size_t start = m_position;
    const std::size_t stop = m_text.find_first_of(stops, start);
    if (stop == std::string_view::npos)
        BadSyntax();
    m_position = stop;
    return m_text.substr(start, stop - start);
}

std::string_view CXmlParser::GetIdentifier() {
    SkipBlanks();
    if (!IsLetter(Peek()))
        BadSyntax();
    const std::size_t start = m_position;
    while (IsNameCharacter(Peek()))
        ++m_position;
    return m_text.substr(start, m_position - start);
}

/// Steps over blanks, comments, declarations and the "<" of the next tag. False when something else comes first.
bool CXmlParser::OpenTag() {
    for (;;) {
        if (AtEnd())
            BadSyntax();
        if (!Accept('<'))
            return false;
        if (Peek() != '!' && Peek() != '?')
            return true;
        ReadUntil("<>");
        ++m_position;
    }
}

void CXmlParser::ParseAttribute(CXML_Item& item) {
    const std::string_view name = GetIdentifier();
    Require('=');
    Require('"');
    const std::string_view value = ReadUntil("\"<>");
    // ReadUntil also stops at an angle bracket, which fails here, so values must hold brackets as
    // entities.
    Require('"');
    item.AddAttribute(name, DecodeEntities(value));
}

/// After the "/". The name may be left out.
void CXmlParser::ParseEndTag(const CXML_Item& item) {
    if (Accept('>'))
        return;
    if (GetIdentifier() != item.GetName())
        BadSyntax();
    Require('>');
}

bool CXmlParser::ParseContent(CXML_Item& item, int depth) {
    ParseChildOrData(item, depth);
    while (OpenTag()) {
        // OpenTag stops just behind the bracket, so one step back lets ParseItem read the same tag
        // from its start.
        const std::size_t tagStart = m_position - 1;
        if (Accept('/')) {
            ParseEndTag(item);
            return true;
        }
        m_position = tagStart;
        ParseChildOrData(item, depth);
    }
    // Something other than a tag follows. Only the outermost item may end this way, and only if
    // more than blanks is left.
    if (depth > 0 || AtEnd())
        BadSyntax();
    return false;
}

void CXmlParser::ParseChildOrData(CXML_Item& item, int depth) {
    const std::size_t start = m_position;
    auto child = std::make_unique<CXML_Item>();
    if (ParseItem(*child, depth + 1)) {
        item.AddItem(std::move(child));
    } else {
        // The failed attempt may have skipped blanks or opened the parent's end tag. Going back
        // keeps leading blanks in the data and leaves that tag for ParseContent.
        m_position = start;
        item.SetDataString(DecodeEntities(ReadUntil("<>")));
    }
}

#pragma once

#include <cstddef>
#include <string_view>

class CXML_Item;

/// Reads elements, attributes in double quotes and character data; skips comments and declarations.
class CXmlParser {
public:
    explicit CXmlParser(std::string_view text) : m_text(text.substr(0, text.find('\0'))) {}

    /// False when no element begins here, or text follows one of its children. Throws CMyException on a syntax error.
    bool ParseItem(CXML_Item& item, int depth = 0);
    std::size_t Position() const { return m_position; }

private:
    bool AtEnd() const { return m_position == m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_position]; }
    void SkipBlanks();
    bool Accept(char expected);
    void Require(char expected);
    std::string_view ReadUntil(std::string_view stops);
    std::string_view GetIdentifier();

    bool OpenTag();
    void ParseAttribute(CXML_Item& item);
    void ParseEndTag(const CXML_Item& item);
    bool ParseContent(CXML_Item& item, int depth);
    void ParseChildOrData(CXML_Item& item, int depth);

    std::string_view m_text;
    std::size_t m_position = 0;
};

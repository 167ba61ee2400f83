#include "framework/xml/XML_Document.h"

#include <utility>

#include "platform/base/Files.h"

bool CXML_Document::Open(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text)
        Close();
    if (!text || text->empty())
        return true;

    m_root = std::make_unique<CXML_Item>();
    try {
        m_root->ParseString(*text);
        return true;
    } catch (const CMyException&) {
        Close();
        return false;
    }
}

bool CXML_Document::Write(const std::string& path) const {
    CFileWriter file(path);
    if (m_root)
        m_root->WriteFile(file, 0);
    return file.Close();
}

std::unique_ptr<CXML_Item> CXML_Document::SetItem(std::unique_ptr<CXML_Item> item) {
    return std::exchange(m_root, std::move(item));
}

CXML_Item* CXML_Document::GetItemWithPath(std::string_view path) {
    return CXML_Item::GetItemWithPath(m_root.get(), path, '#');
}

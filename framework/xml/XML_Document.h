#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Export.h"
#include "framework/xml/XML_Item.h"

/// Binds a tree of items to a file.
class FRAMEWORK_API CXML_Document {
public:
    /// False only after a syntax error. That and a missing file empty the document, an empty file leaves it as it
    /// is, and a text without an element gives a root without a name.
    bool Open(const std::string& path);
    [[nodiscard]] bool Write(const std::string& path) const;
    void Close() { m_root.reset(); }

    /// The root; null in an empty document.
    CXML_Item* GetItem() const { return m_root.get(); }
    /// Returns the previous root.
    std::unique_ptr<CXML_Item> SetItem(std::unique_ptr<CXML_Item> item);
    /// Follows names separated by "#", beginning among the children of the root.
    CXML_Item* GetItemWithPath(std::string_view path);

private:
    std::unique_ptr<CXML_Item> m_root;
};

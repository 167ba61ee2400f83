#pragma once

#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Export.h"
#include "framework/xml/MyException.h"
#include "framework/xml/XML_Attribute.h"

class CFileWriter;

/// An XML element: a name, attributes, and character data or child items. Names are compared exactly.
class FRAMEWORK_API CXML_Item {
public:
    CXML_Item() = default;
    explicit CXML_Item(std::string_view name, std::string_view data = {});
    CXML_Item(const CXML_Item&) = delete;
    CXML_Item& operator=(const CXML_Item&) = delete;
    virtual ~CXML_Item();

    /// An item without a name matches no search, not even one for the empty name.
    bool HasName() const { return m_name.has_value(); }
    std::string_view GetName() const { return m_name ? *m_name : std::string_view(); }
    void SetName(std::optional<std::string_view> name);

    /// The character data.
    const std::string& GetString() const { return m_data; }
    /// Does nothing when the item has children.
    void SetDataString(std::string_view data);

    /// In the order in which they were first added.
    const std::list<CXML_Attribute>& Attributes() const { return m_attributes; }
    /// Appends the attribute, or replaces the value of the one that has the name.
    void AddAttribute(std::string_view name, std::string_view value);
    void AddAttribute(std::string_view name, const char* value);
    void AddAttribute(std::string_view name, int value);
    void AddAttribute(std::string_view name, double value);
    void AddAttribute(std::string_view name, bool value);
    bool DeleteAttribute(std::string_view name);
    /// Null when the attribute is missing.
    const std::string* GetAttribute(std::string_view name) const;
    /// A missing attribute gives false and leaves `value` alone. A text that is no number reads as 0.
    bool GetAttribute(std::string_view name, short& value) const;
    bool GetAttribute(std::string_view name, int& value) const;
    bool GetAttribute(std::string_view name, bool& value) const;
    bool GetAttribute(std::string_view name, double& value) const;
    bool GetAttribute(std::string_view name, std::string& value) const;

    const std::vector<std::unique_ptr<CXML_Item>>& Children() const { return m_children; }
    CXML_Item& AddItem(std::unique_ptr<CXML_Item> item);
    /// When `before` is no child, the result is false and the item stays the caller's.
    bool InsertItem(std::unique_ptr<CXML_Item>&& item, const CXML_Item* before);
    /// Takes a child out and hands it to the caller, to keep or to drop. Null when it is no child.
    std::unique_ptr<CXML_Item> DeleteItem(const CXML_Item* item);
    void DeleteAllItems();
    /// The number of children with the name.
    int GetNumberOf(std::string_view name) const;
    /// The length of all character data in this subtree.
    std::size_t GetAllDataSize() const;
    /// The number of items with character data in this subtree.
    int GetAllDataNumber() const;

    // A cursor walks the children. Each step gives null, and leaves the cursor, when there is no such child.

    CXML_Item* ResetToFirstItem();
    /// Advances, then gives the child at the cursor.
    CXML_Item* GetNextItem();
    /// Gives the first child with the name from the cursor on, and puts the cursor behind it.
    CXML_Item* SeekNextItem(std::string_view name);
    CXML_Item* GetCurrentItem();
    /// Resets every cursor in this subtree.
    void ResetAllItems();
    /// Follows names from `start` downwards, taking the first child of each name.
    static CXML_Item* GetItemWithPath(CXML_Item* start, std::string_view path, char separator = '/');

    /// Reads the element at the front of the text, which ends at a zero byte, into this new item. Gives the number of
    /// bytes used, or none when the text holds no element. Throws CMyException on a syntax error.
    std::optional<std::size_t> ParseString(std::string_view text);

    /// The subtree as text, indented by two blanks a level, with CR LF line ends.
    std::string GetAsXML(int depth = 0) const;
    bool WriteFile(std::FILE& file, int depth) const;
    void WriteFile(CFileWriter& file, int depth) const;

private:
    std::optional<std::string> m_name;
    std::string m_data;
    std::list<CXML_Attribute> m_attributes;
    /// Keeps a tag with very many attributes from taking quadratic time. The keys are the attributes' own names.
    std::map<std::string_view, std::list<CXML_Attribute>::iterator> m_attributeIndex;
    std::vector<std::unique_ptr<CXML_Item>> m_children;
    std::size_t m_cursor = 0;
};

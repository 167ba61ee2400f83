/*
 * Holds the element tree in memory: an item owns its attributes in a list and its children through
 * unique pointers. A map beside the list finds attributes by name, so adding and deleting must
 * keep the two in step. Each item has one cursor, shared by the stepping and seeking functions and
 * by GetItemWithPath, so two walks over the same children disturb each other.
 */
#include "framework/xml/XML_Item.h"

#include <algorithm>

#include "platform/base/NumberText.h"
#include "platform/base/Numeric.h"
#include "platform/base/Text.h"

namespace {

// Runs the conversion only on a text that exists, which is how the typed getters leave a caller's
// default standing.
template <class T, class Convert>
bool ConvertAttribute(const std::string* text, T& value, Convert convert) {
    if (text)
        value = convert(*text);
    return text != nullptr;
}

}  // namespace

CXML_Item::CXML_Item(std::string_view name, std::string_view data) : m_name(name), m_data(data) {}

CXML_Item::~CXML_Item() = default;

void CXML_Item::SetName(std::optional<std::string_view> name) {
    m_name = name;
}

void CXML_Item::SetDataString(std::string_view data) {
    if (m_children.empty())
        m_data = data;
}

void CXML_Item::AddAttribute(std::string_view name, std::string_view value) {
    if (const auto found = m_attributeIndex.find(name); found != m_attributeIndex.end()) {
        found->second->SetValue(value);
        return;
    }
    // The list comes first, since the key must view the name inside the new node and not the
    // caller's text. List nodes never move, so key and iterator hold until the attribute is
    // erased.
    const auto added = m_attributes.emplace(m_attributes.end(), name, value);
    m_attributeIndex.emplace(added->GetName(), added);
}

// Without this overload a string literal would pick the bool one, as a pointer converts to bool
// ahead of string_view, and "abc" would be stored as "1".
void CXML_Item::AddAttribute(std::string_view name, const char* value) {
    AddAttribute(name, std::string_view(value));
}

void CXML_Item::AddAttribute(std::string_view name, int value) {
    AddAttribute(name, std::to_string(value));
}

void CXML_Item::AddAttribute(std::string_view name, double value) {
    AddAttribute(name, FormatGeneral(value));
}

void CXML_Item::AddAttribute(std::string_view name, bool value) {
    AddAttribute(name, value ? "1" : "0");
}

bool CXML_Item::DeleteAttribute(std::string_view name) {
    // The index entry goes first, because its key lies in the name that the erase destroys.
    const auto entry = m_attributeIndex.extract(name);
    if (entry)
        m_attributes.erase(entry.mapped());
    return !entry.empty();
}

const std::string* CXML_Item::GetAttribute(std::string_view name) const {
    const auto found = m_attributeIndex.find(name);
    return found != m_attributeIndex.end() ? &found->second->GetValue() : nullptr;
}

bool CXML_Item::GetAttribute(std::string_view name, short& value) const {
    return ConvertAttribute(GetAttribute(name), value, [](auto& text) { return Saturate<short>(ParseInt(text)); });
}

bool CXML_Item::GetAttribute(std::string_view name, int& value) const {
    return ConvertAttribute(GetAttribute(name), value, ParseInt);
}

bool CXML_Item::GetAttribute(std::string_view name, bool& value) const {
    return ConvertAttribute(GetAttribute(name), value, [](auto& text) { return ParseInt(text) != 0; });
}

bool CXML_Item::GetAttribute(std::string_view name, double& value) const {
    return ConvertAttribute(GetAttribute(name), value, ParseDouble);
}

bool CXML_Item::GetAttribute(std::string_view name, std::string& value) const {
    return ConvertAttribute(GetAttribute(name), value, [](auto& text) { return text; });
}

CXML_Item& CXML_Item::AddItem(std::unique_ptr<CXML_Item> item) {
    return *m_children.emplace_back(std::move(item));
}

// The rvalue reference moves nothing until the position is found; an item taken by value would be
// destroyed by a failed call.
bool CXML_Item::InsertItem(std::unique_ptr<CXML_Item>&& item, const CXML_Item* before) {
    const auto position = std::ranges::find(m_children, before, &std::unique_ptr<CXML_Item>::get);
    if (position == m_children.end())
        return false;
    m_children.insert(position, std::move(item));
    return true;
}

std::unique_ptr<CXML_Item> CXML_Item::DeleteItem(const CXML_Item* item) {
    const auto position = std::ranges::find(m_children, item, &std::unique_ptr<CXML_Item>::get);
    if (position == m_children.end())
        return nullptr;
    // Keeps the cursor at the same sibling. When SeekNextItem finds index 2, the cursor is 3;
    // deleting that child shifts its successor to 2, and the cursor follows, so seeking and
    // deleting in turn skips nobody.
    if (std::cmp_less(position - m_children.begin(), m_cursor))
        --m_cursor;
    auto child = std::move(*position);
    m_children.erase(position);
    return child;
}

void CXML_Item::DeleteAllItems() {
    m_children.clear();
}

int CXML_Item::GetNumberOf(std::string_view name) const {
    return Saturate(std::ranges::count_if(m_children, [&](const auto& child) { return child->m_name == name; }));
}

std::size_t CXML_Item::GetAllDataSize() const {
    std::size_t size = m_data.size();
    for (const auto& child : m_children)
        size += child->GetAllDataSize();
    return size;
}

int CXML_Item::GetAllDataNumber() const {
    int count = m_data.empty() ? 0 : 1;
    for (const auto& child : m_children)
        count += child->GetAllDataNumber();
    return count;
}

CXML_Item* CXML_Item::ResetToFirstItem() {
    m_cursor = 0;
    return GetCurrentItem();
}

CXML_Item* CXML_Item::GetNextItem() {
    return m_cursor + 1 < m_children.size() ? m_children[++m_cursor].get() : nullptr;
}

// With children a, b and c, seeking "a" leaves the cursor at 1: GetCurrentItem then gives b, but
// GetNextItem gives c.
CXML_Item* CXML_Item::SeekNextItem(std::string_view name) {
    for (std::size_t index = m_cursor; index < m_children.size(); ++index) {
        if (m_children[index]->m_name == name) {
            m_cursor = index + 1;
            return m_children[index].get();
        }
    }
    return nullptr;
}

CXML_Item* CXML_Item::GetCurrentItem() {
    return m_cursor < m_children.size() ? m_children[m_cursor].get() : nullptr;
}

void CXML_Item::ResetAllItems() {
    for (const auto& child : m_children)
        child->ResetAllItems();
    m_cursor = 0;
}

// Moves the cursor of each item it searches, so a walk in progress there is lost. A null start or
// a missing name gives null.
CXML_Item* CXML_Item::GetItemWithPath(CXML_Item* start, std::string_view path, char separator) {
    CXML_Item* item = start;
    for (const std::string_view name : Split(path, separator)) {
        if (!item)
            break;
        item->ResetToFirstItem();
        item = item->SeekNextItem(name);
    }
    return item;
}

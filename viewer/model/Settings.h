#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/xml/XML_Item.h"

/// Where a settings file may be found.
struct SettingsSource {
    std::string libraryFolder;  ///< With its closing separator.
    /// What the page asks for: "" or "0" for no file, "1" for "VeldaPlugin.ini", else a path below the folder.
    std::string choice;
};

/// The XML document that holds the settings for display and printing.
class CSettings {
public:
    /// No document: nothing is found.
    CSettings() = default;
    /// The first settings document among the record's header text, the chosen file and the built-in one.
    CSettings(std::string_view headerText, const SettingsSource& source);

    /// The first item of that name under the root, or null.
    const CXML_Item* FindItem(std::string_view name) const;
    /// The first "nominal" item with the name, else the first with the unit, else null.
    const CXML_Item* FindNominal(std::string_view name, std::string_view unit) const;

private:
    using ItemIndex = std::map<std::string_view, const CXML_Item*>;

    void IndexNominals();

    std::unique_ptr<CXML_Item> m_root;
    ItemIndex m_nominalsByName;
    ItemIndex m_nominalsByUnit;
};

/*
 * Finds the settings document for a record and looks up items in it. The constructor tries its
 * sources in turn until one parses with the expected root name, then indexes the "nominal" items
 * by name and by unit. The indexes point into the tree that m_root owns, so the tree must stay
 * unchanged as long as they are used.
 */
#include "viewer/model/Settings.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace {

constexpr std::string_view kRootName = "velda-plugin";

// The "field" values are keys of CRecord::GetFieldValue and the "name" values of the lines are
// keys of CRecord::GetFieldLabel, so a key renamed there has to be renamed here too.
constexpr std::string_view kBuiltInDocument = R"(<velda-plugin>
  <header>
    <part align="left"><field name="stationname"/><text>, </text><field name="stationid"/></part>
    <part align="center"><field name="stationname"/></part>
    <part align="right"><field name="recordingdatetime"/></part>
  </header>
  <footer>
    <part align="left"><field name="applicationtitle"/></part>
    <part align="center"><field name="pagenumber"/></part>
  </footer>
  <infopage>
    <line name="stationname" field="stationname"/>
    <line name="url" field="url"/>
    <line name="recordingtime" field="recordingdatetime"/>
    <line name="samplerate" field="samplerate"/>
    <line name="displaytype" field="displaytype"/>
    <line name="comment" field="hdr"/>
  </infopage>
  <diagram singleheight="20" groupheight="50"/>
</velda-plugin>)";

/// Null when the text is no settings document.
std::unique_ptr<CXML_Item> ParseSettings(std::string_view text) {
    auto root = std::make_unique<CXML_Item>();
    try {
        root->ParseString(text);
    } catch (const CMyException&) {
        // A header text may be an ordinary comment, so a parse error is no failure here but leads
        // on to the next source.
        return nullptr;
    }
    return EqualsNoCase(root->GetName(), kRootName) ? std::move(root) : nullptr;
}

/// The choice comes from a web page, which must not reach the rest of the disk.
bool StaysBelowFolder(std::string path) {
    // Both separators count, so "a\b.xml" is checked as the steps "a" and "b.xml".
    std::ranges::replace(path, '\\', '/');
    return std::ranges::all_of(Split(path, '/'),
                               [](std::string_view step) { return step == "." || IsPlainFileName(step); });
}

std::string ReadSettingsFile(const SettingsSource& source) {
    if (source.choice.empty() || source.choice == "0" || !StaysBelowFolder(source.choice))
        return {};
    // A file that cannot be read gives an empty text, and the constructor goes on to the built-in
    // document.
    return ReadWholeFile(source.libraryFolder + (source.choice == "1" ? "VeldaPlugin.ini" : source.choice))
        .value_or("");
}

}  // namespace

CSettings::CSettings(std::string_view headerText, const SettingsSource& source) : m_root(ParseSettings(headerText)) {
    if (!m_root)
        m_root = ParseSettings(ReadSettingsFile(source));
    // IndexNominals uses m_root without a check, so this last source has to parse and carry the
    // root name kRootName.
    if (!m_root)
        m_root = ParseSettings(kBuiltInDocument);
    IndexNominals();
}

void CSettings::IndexNominals() {
    for (const auto& item : m_root->Children()) {
        if (item->GetName() != "nominal")
            continue;
        // The keys are views of the attribute texts inside the tree. try_emplace keeps the first
        // item when a name or unit occurs again. An item with both attributes enters both indexes,
        // so it also serves other signals that have its unit but no item of their own name.
        if (const std::string* name = item->GetAttribute("name"))
            m_nominalsByName.try_emplace(*name, item.get());
        if (const std::string* unit = item->GetAttribute("unit"))
            m_nominalsByUnit.try_emplace(*unit, item.get());
    }
}

const CXML_Item* CSettings::FindItem(std::string_view name) const {
    if (!m_root)
        return nullptr;
    // Item names are compared exactly, unlike the root name, which is taken in any letter case.
    const auto found = std::ranges::find(m_root->Children(), name, &CXML_Item::GetName);
    return found != m_root->Children().end() ? found->get() : nullptr;
}

const CXML_Item* CSettings::FindNominal(std::string_view name, std::string_view unit) const {
    if (const auto byName = m_nominalsByName.find(name); byName != m_nominalsByName.end())
        return byName->second;
    const auto byUnit = m_nominalsByUnit.find(unit);
    return byUnit != m_nominalsByUnit.end() ? byUnit->second : nullptr;
}

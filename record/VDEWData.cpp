/*
 * Keeps one process-wide list of channel entries and answers look-ups by id, name or index from
 * it. InitializeVDEWData fills the list from an XML template or from the built-in rows, and leaves
 * a list that already has rows as it is until Clear. The getters that take an id go through
 * EntryOf, which has a fixed substitute for an unknown one, so they give usable values even before
 * the list is filled.
 */
#include "record/VDEWData.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "framework/Units.h"
#include "framework/xml/XML_Document.h"
#include "platform/base/Files.h"
#include "platform/base/Numeric.h"
#include "platform/base/Text.h"

namespace {

using Entry = CVDEWData::CVDEWEntry;

// Holds its texts as plain pointers, so that the table can be a compile-time constant.
// BuiltInEntries copies them into strings.
struct BuiltInRow {  // NOLINT(clang-analyzer-optin.performance.Padding): ordered for reading the table
    int id;
    const char* name;
    const char* unit;
    Color color;
    double angle;
    double value;
    double primary;
    double secondary;
    // -1 for a channel outside a three-phase set. IL1 to IL3, UL1E to UL3E and UL12 to UL31 all
    // have 0, so this number alone does not tell those sets apart.
    int tripleId;
};

constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kGreen = MakeColor(0, 127, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);

// Rows must stay ascending by id: they are not sorted after copying, and GetEntry promises that
// order. In a three-phase set L2 lies at -120 degrees and L3 at 120. The phase-to-phase voltages
// lead by 30, so UL23 is at 30 - 120 = -90. The value 57.735 is 100 / sqrt(3), the phase-to-earth
// voltage that goes with 100 V between phases.
constexpr BuiltInRow kBuiltInRows[] = {
    {1, "IL1", "A", kRed, 0, 1, 1000, 1, 0},
    {2, "IL2", "A", kGreen, -120, 1, 1000, 1, 0},
    {3, "IL3", "A", kBlue, 120, 1, 1000, 1, 0},
    {4, "IE", "A", kBlack, 0, 0, 1000, 1, -1},
    {5, "UL1E", "V", kRed, 0, 57.735, 110000, 100, 0},
    {6, "UL2E", "V", kGreen, -120, 57.735, 110000, 100, 0},
    {7, "UL3E", "V", kBlue, 120, 57.735, 110000, 100, 0},
    {8, "Uen", "V", kBlack, 0, 0, 110000, 100, -1},
    {64, "IEP", "A", kBlack, 0, 0, 1000, 1, -1},
    {77, "Idiff L1", "A", kRed, 0, 0, 1000, 1, 1},
    {78, "Idiff L2", "A", kGreen, -120, 0, 1000, 1, 1},
    {79, "Idiff L3", "A", kBlue, 120, 0, 1000, 1, 1},
    {80, "Istab L1", "A", kRed, 0, 1, 1000, 1, 2},
    {81, "Istab L2", "A", kGreen, -120, 1, 1000, 1, 2},
    {82, "Istab L3", "A", kBlue, 120, 1, 1000, 1, 2},
    {100, "IEE", "A", kBlack, 0, 0, 1000, 1, -1},
    {101, "Usyn2", "V", kBlue, 0, 0, 110000, 100, -1},
    {102, "Usyn1", "V", kRed, 0, 0, 110000, 100, -1},
    {105, "UL12", "V", kRed, 30, 100, 110000, 100, 0},
    {106, "UL23", "V", kGreen, -90, 100, 110000, 100, 0},
    {107, "UL31", "V", kBlue, 150, 100, 110000, 100, 0},
    {108, "dt", "s", kBlack, 0, 0, 1, 1, -1},
    {143, "3U0", "V", kBlack, 0, 0, 110000, 100, -1},
    {144, "IL", "A", kBlue, 0, 1, 1000, 1, -1},
    {145, "UL", "V", kBlue, 0, 100, 110000, 100, -1},
    {146, "U", "V", kGreen, 0, 100, 110000, 100, -1},
    {147, "Ux", "V", kRed, 0, 100, 110000, 100, -1},
    {148, "Ueff", "V", kGreen, 0, 100, 110000, 100, -1},
    {149, "Uxeff", "V", kRed, 0, 100, 110000, 100, -1},
    {150, "Uerd", "V", kBlack, 0, 0, 110000, 100, -1},
    {151, "3I0", "A", kBlack, 0, 0, 1000, 1, -1},
    {152, "3I0E", "A", kBlack, 0, 0, 1000, 1, -1},
    {153, "3I0 SK1", "A", kRed, 0, 0, 1000, 1, -1},
    {154, "3I0 SK2", "A", kGreen, 0, 0, 1000, 1, -1},
    {155, "T", "\260C", kRed, 0, 0, 1, 1, -1},
    {156, "P", "VA", kBlack, 0, 0, 1000, 1, -1},
    {157, "Q", "VA", kBlack, 0, 0, 1000, 1, -1},
    {162, "iL1-S1", "A", kRed, 0, 1, 1000, 1, 3},
    {163, "iL2-S1", "A", kGreen, -120, 1, 1000, 1, 3},
    {164, "iL3-S1", "A", kBlue, 120, 1, 1000, 1, 3},
    {165, "iL1-S2", "A", kRed, 0, 1, 1000, 1, 4},
    {166, "iL2-S2", "A", kGreen, -120, 1, 1000, 1, 4},
    {167, "iL3-S2", "A", kBlue, 120, 1, 1000, 1, 4},
    {172, "3i0-S1", "A", kBlack, 0, 0, 1000, 1, -1},
    {173, "3i0-S2", "A", kBlack, 0, 0, 1000, 1, -1},
    {174, "i1", "A", MakeColor(228, 128, 96), 0, 1, 1000, 1, -1},
    {175, "i2", "A", MakeColor(255, 255, 64), 0, 1, 1000, 1, -1},
    {176, "i3", "A", MakeColor(96, 255, 64), 0, 1, 1000, 1, -1},
    {177, "i4", "A", MakeColor(64, 228, 255), 0, 1, 1000, 1, -1},
    {178, "i5", "A", MakeColor(96, 64, 255), 0, 1, 1000, 1, -1},
    {179, "i6", "A", MakeColor(228, 96, 255), 0, 1, 1000, 1, -1},
    {180, "i7", "A", MakeColor(164, 164, 164), 0, 1, 1000, 1, -1},
    {181, "i8", "A", kBlack, 0, 1, 1000, 1, -1},
    {182, "IDiff-L1", "A", kRed, 0, 0, 1000, 1, 5},
    {183, "IDiff-L2", "A", kGreen, -120, 0, 1000, 1, 5},
    {184, "IDiff-L3", "A", kBlue, 120, 0, 1000, 1, 5},
    {185, "IStab-L1", "A", kRed, 0, 0, 1000, 1, 6},
    {186, "IStab-L2", "A", kGreen, -120, 0, 1000, 1, 6},
    {187, "IStab-L3", "A", kBlue, 120, 0, 1000, 1, 6},
    {188, "IDiff", "A", kRed, 0, 0, 1000, 1, -1},
    {189, "IStab", "A", kGreen, 0, 0, 1000, 1, -1},
};

// The list is built on the first call, so it exists even for a caller that runs during static
// initialization.
std::vector<Entry>& Table() {
    static std::vector<Entry> table;
    return table;
}

std::vector<Entry> BuiltInEntries() {
    std::vector<Entry> entries;
    for (const BuiltInRow& row : kBuiltInRows) {
        // Filled by position, so the order must match the members of CVDEWEntry. The row's one
        // name serves as both names; alias, group and effective keep their defaults.
        entries.push_back({row.id, row.name, row.name, row.unit, row.color, row.angle, row.value, row.primary,
                           row.secondary, row.tripleId});
    }
    return entries;
}

// Reads hexadecimal digits with or without a prefix: "0xFF" and "FF" both give 255. Text that does
// not start with a digit, or a number too large for the type, gives black, because from_chars
// leaves its result alone on failure.
Color ParseColor(std::string_view text) {
    text = TrimLeft(text);
    // from_chars does not accept this prefix even for base 16; it would stop after the 0.
    if (EqualsNoCase(text.substr(0, 2), "0x"))
        text.remove_prefix(2);
    Color color = kBlack;
    std::from_chars(text.data(), text.data() + text.size(), color, 16);
    return color;
}

std::optional<Entry> ReadEntry(const CXML_Item& item) {
    Entry entry;
    // The id is the key for the getters, so an item without one yields no entry, and ReadTemplate
    // goes on with the next.
    if (!item.GetAttribute("ID", entry.id))
        return std::nullopt;
    item.GetAttribute("NAME", entry.alternativeName);
    item.GetAttribute("NAMEPONDERA", entry.name);
    // NAMEPONDERA comes first, then NAME, then DEFINE. The alternative name is completed last, so
    // an item with nothing but DEFINE "IL1" gets IL1 for both names.
    if (entry.name.empty())
        entry.name = entry.alternativeName;
    if (entry.name.empty())
        item.GetAttribute("DEFINE", entry.name);
    if (entry.alternativeName.empty())
        entry.alternativeName = entry.name;

    item.GetAttribute("UNIT", entry.unit);
    if (const std::string* color = item.GetAttribute("COLOR"))
        entry.color = ParseColor(*color);
    item.GetAttribute("DEFAMP", entry.defaultValue);
    item.GetAttribute("DEFPHASE", entry.defaultAngle);
    item.GetAttribute("PRIMARY", entry.primary);
    item.GetAttribute("SECONDARY", entry.secondary);
    item.GetAttribute("TRIPLEID", entry.tripleId);
    item.GetAttribute("GROUPID", entry.groupId);
    item.GetAttribute("ALIAS", entry.aliasId);
    item.GetAttribute("EFFECTIVE", entry.effective);
    return entry;
}

/// None when the file holds no XML document.
std::optional<std::vector<Entry>> ReadTemplate(const std::string& path) {
    CXML_Document document;
    if (!document.Open(path) || !document.GetItem() || !document.GetItem()->HasName())
        return std::nullopt;
    std::vector<Entry> entries;
    while (const CXML_Item* item = document.GetItem()->SeekNextItem("SIGNAL")) {
        if (auto entry = ReadEntry(*item))
            entries.push_back(std::move(*entry));
    }
    // Being stable, the sort keeps entries with equal ids in document order, so the first of them
    // in the document is the one that EntryOf finds.
    std::ranges::stable_sort(entries, {}, &Entry::id);
    return entries;
}

// The result refers either into the table, where it lasts until the table is cleared or refilled,
// or to the substitute, which lasts as long as the process.
const Entry& EntryOf(int id) {
    static const Entry kUnknown = [] {
        Entry entry;
        entry.primary = 1000;
        entry.defaultValue = 1;
        return entry;
    }();
    const auto entry = std::ranges::find(Table(), id, &Entry::id);
    return entry != Table().end() ? *entry : kUnknown;
}

}  // namespace

void CVDEWData::InitializeVDEWData(std::string_view hostModulePath) {
    // A second call changes nothing, even with another path. Call Clear first to load again.
    if (!Table().empty())
        return;
    // The file name is appended directly, so this relies on FolderOf keeping the separator at the
    // end.
    auto entries =
        hostModulePath.empty() ? std::nullopt : ReadTemplate(std::string(FolderOf(hostModulePath)) + "stw.xml");
    // The built-in rows replace a missing document, not an empty one: a template without usable
    // signals leaves the table empty, and the next call tries again.
    Table() = entries ? std::move(*entries) : BuiltInEntries();
}

void CVDEWData::Clear() {
    Table().clear();
}

int CVDEWData::GetNumEntries() {
    return CountOf(Table());
}

const CVDEWData::CVDEWEntry& CVDEWData::GetEntry(int index) {
    // An index out of range, a negative one included, throws std::out_of_range. The reference must
    // not be kept across Clear.
    return Table().at(index);
}

bool CVDEWData::GetChannelID(std::string_view name, int& id) {
    // The comparison is exact, including case. If several entries share the name, the one with the
    // lowest id wins, since the table ascends by id.
    const auto entry = std::ranges::find(Table(), name, &Entry::name);
    if (entry == Table().end())
        return false;
    id = entry->id;
    return true;
}

int CVDEWData::GetChannelID(std::string_view name) {
    // Survives a failed search, because the other overload writes the id only on a match.
    int id = -1;
    GetChannelID(name, id);
    return id;
}

std::string CVDEWData::GetChannelName(int id, bool alternative) {
    return alternative ? EntryOf(id).alternativeName : EntryOf(id).name;
}

std::string CVDEWData::GetChannelAxisName(int id, bool letter) {
    // Derived from the unit alone, so UL1E, UL12 and 3U0, all in "V", get the same axis text.
    return letter ? GetAxisName(EntryOf(id).unit) : GetGreatness(EntryOf(id).unit);
}

std::string CVDEWData::GetChannelUnit(int id) {
    return EntryOf(id).unit;
}

Color CVDEWData::GetChannelColor(int id) {
    return EntryOf(id).color;
}

double CVDEWData::GetChannelPrimary(int id) {
    return EntryOf(id).primary;
}

double CVDEWData::GetChannelSecondary(int id) {
    return EntryOf(id).secondary;
}

double CVDEWData::GetChannelDefaultValue(int id) {
    return EntryOf(id).defaultValue;
}

double CVDEWData::GetChannelDefaultAngle(int id) {
    return EntryOf(id).defaultAngle;
}

int CVDEWData::GetChannelTripleID(int id) {
    return EntryOf(id).tripleId;
}

int CVDEWData::GetChannelAliasID(int id) {
    return EntryOf(id).aliasId;
}

int CVDEWData::GetChannelGroupID(int id) {
    return EntryOf(id).groupId;
}

bool CVDEWData::GetChannelEffective(int id) {
    return EntryOf(id).effective;
}

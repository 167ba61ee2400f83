/*
 * Sorts signals into diagrams and stores or loads the result. AddSignal looks for a diagram with
 * room by way of m_openings, which maps a kind, a text and perhaps a node to positions in
 * m_diagrams, and otherwise starts a new one. m_filedIds remembers which signals are already
 * placed. Both indexes are derived from m_diagrams, so RebuildIndexes has to follow whenever
 * diagrams are replaced, moved or removed.
 */
#include "viewer/model/SignalViewData.h"

#include <algorithm>

#include "platform/base/Archive.h"
#include "platform/base/Numeric.h"
#include "record/VDEWData.h"
#include "viewer/frame/language/LanguageTable.h"

namespace {

constexpr int kFirstInputNumber = 5500;
constexpr int kFirstOutputNumber = 6000;
constexpr std::size_t kSignalsPerGroup = 3;

constexpr std::int32_t kListVersion = 1;
constexpr std::int32_t kDiagramVersion = 2;
constexpr std::int32_t kIdentifiersOnlyVersion = 1;
constexpr std::size_t kSmallestStoredDiagram = 13;
constexpr std::size_t kSmallestStoredItem = 18;

/// The fields that make identifiers equal.
auto KeyOf(const CSignalID& id) {
    return std::tuple<int, int, int, ValueType, int>(id.recordId, id.number, id.extra, id.valueType, id.node);
}

std::string BinaryTitle(int number) {
    return number < kFirstOutputNumber ? GetLanguageText("IDS_BINARY_INPUTS", "Binary inputs")
                                       : GetLanguageText("IDS_BINARY_OUTPUTS", "Binary outputs");
}

// Either the signal's own unit or the standard unit of its channel decides, and voltage is tested
// first. Other units give an empty title.
std::string GroupTitle(int number, std::string_view unit) {
    const std::string standardUnit = CVDEWData::GetChannelUnit(number);
    if (unit == "V" || standardUnit == "V")
        return GetLanguageText("IDS_VOLTAGE_SIGNALS", "Voltage signals");
    if (unit == "A" || standardUnit == "A")
        return GetLanguageText("IDS_CURRENT_SIGNALS", "Current signals");
    return {};
}

tSignalItem BareItem(const CSignalID& id) {
    tSignalItem item;
    item.id = id;
    if (id.valueType == ValueType::Binary)
        item.kind = SignalKind::Binary;
    else if (id.valueType == ValueType::State)
        item.kind = SignalKind::State;
    return item;
}

tSignalItem DescribedItem(const CSignalID& id, std::string_view unit) {
    tSignalItem item = BareItem(id);
    item.name = CVDEWData::GetChannelName(id.number, false);
    if (item.kind == SignalKind::Binary) {
        // Numbers below kFirstInputNumber have no numbered name and keep the one from CVDEWData.
        item.name = GetBinaryChannelName(id.number).value_or(item.name);
    } else {
        item.unit = unit;
        item.color = CVDEWData::GetChannelColor(id.number);
    }
    return item;
}

tSignalItem LoadIdentifierOnly(CArchive& archive) {
    CSignalID id;
    id.Serialize(archive);
    tSignalItem item = BareItem(id);
    // The old format stores no kind, so it is derived from the value type. BareItem does not cover
    // locus signals.
    if (id.valueType == ValueType::Locus)
        item.kind = SignalKind::Locus;
    return item;
}

}  // namespace

std::optional<std::string> GetBinaryChannelName(int number) {
    // Outputs are tested first because their numbers also exceed kFirstInputNumber. 5503 gives
    // "BE4", 6000 gives "BA1" and 5499 gives none.
    if (number >= kFirstOutputNumber)
        return "BA" + std::to_string(number - kFirstOutputNumber + 1);
    if (number >= kFirstInputNumber)
        return "BE" + std::to_string(number - kFirstInputNumber + 1);
    return std::nullopt;
}

CSignalViewData& CSignalViewData::operator=(const CSignalViewData& source) {
    // The sort mode is not taken over; the target keeps its own.
    m_diagrams = source.m_diagrams;
    RebuildIndexes();
    return *this;
}

void CSignalViewData::Clear() {
    m_diagrams.clear();
    RebuildIndexes();
}

void CSignalViewData::AddSignal(const CSignalID& id, std::string_view name, std::string_view unit,
                                const SignalRange& range) {
    // A signal is filed once; adding the same identifier again changes nothing until Clear.
    if (!m_filedIds.insert(KeyOf(id)).second)
        return;
    const std::string knownUnit =
        unit.empty() && id.number < kFirstAnalogNumber ? CVDEWData::GetChannelUnit(id.number) : std::string(unit);

    // The pointer refers into m_diagrams and is valid only until a diagram is added, so it is used
    // at once.
    CDiagramData* diagram = FindSharedDiagram(id, knownUnit);
    if (!diagram) {
        AddDiagram(id, name, knownUnit, range);
        return;
    }
    diagram->items.push_back(diagram->type == DiagramKind::State ? BareItem(id) : DescribedItem(id, knownUnit));
    if (diagram->type == DiagramKind::Analog)
        diagram->range.Widen(range);
}

// Null means that the signal needs a new diagram. Binary and state signals share diagrams in any
// sort mode, instantaneous values only in the physical one, and other value types not at all. The
// texts searched for here must match those that ListOpenings files.
CSignalViewData::CDiagramData* CSignalViewData::FindSharedDiagram(const CSignalID& id, const std::string& unit) {
    if (id.valueType == ValueType::Binary)
        return FindDiagram({DiagramKind::Binary, BinaryTitle(id.number), std::nullopt});
    if (id.valueType == ValueType::State)
        return FindDiagram({DiagramKind::State, "", std::nullopt});
    if (id.valueType != ValueType::Instantaneous || m_sortMode != SortMode::Physical)
        return nullptr;
    // Standard channels stay with those of their node; any other goes wherever its unit is shown.
    if (id.number <= kFirstAnalogNumber)
        return FindDiagram({DiagramKind::Analog, unit, id.node});
    return FindDiagram({DiagramKind::Analog, unit, std::nullopt});
}

/// The first diagram with the opening that still has room.
CSignalViewData::CDiagramData* CSignalViewData::FindDiagram(const Opening& opening) {
    // The entries are ordered by opening and then by position, so starting at position 0 finds the
    // earliest diagram first.
    auto found = m_openings.lower_bound({opening, 0});
    // Adding signals never makes a diagram smaller, so a full analog one is dropped from the index
    // and later searches need not pass it again. With three signals per group, the fourth of a
    // kind finds nothing and opens a new diagram.
    for (; found != m_openings.end() && found->first == opening; found = m_openings.erase(found)) {
        CDiagramData& diagram = m_diagrams[found->second];
        if (diagram.type != DiagramKind::Analog || diagram.items.size() < kSignalsPerGroup)
            return &diagram;
    }
    return nullptr;
}

void CSignalViewData::AddDiagram(const CSignalID& id, std::string_view name, const std::string& unit,
                                 const SignalRange& range) {
    CDiagramData diagram;
    // Beyond the range of 16 bits the index stays at 32767 instead of wrapping round.
    diagram.index = Saturate<std::int16_t>(m_diagrams.size());
    diagram.unit = unit;
    // The range starts as 0 to 0, so zero is always included: values from 5 to 10 give 0 to 10.
    diagram.range.Widen(range);
    diagram.items.push_back(DescribedItem(id, unit));

    if (id.valueType == ValueType::Binary) {
        diagram.type = DiagramKind::Binary;
        diagram.name = BinaryTitle(id.number);
    } else if (id.valueType == ValueType::State) {
        diagram.type = DiagramKind::State;
        diagram.name = GetLanguageText("IDS_STATE_SIGNALS", "State signals");
    } else if (m_sortMode == SortMode::Physical) {
        diagram.name = GroupTitle(id.number, unit);
    } else {
        // The item has to be in the diagram by now, as its name stands in for a missing one.
        diagram.name = name.empty() ? diagram.items.front().name : name;
    }
    m_diagrams.push_back(std::move(diagram));
    // ListOpenings reads the diagram from m_diagrams, so it has to be stored there first.
    ListOpenings(m_diagrams.size() - 1);
}

void CSignalViewData::ListOpenings(std::size_t position) {
    const CDiagramData& diagram = m_diagrams[position];
    const auto list = [&](const std::string& text, std::optional<int> node) {
        m_openings.insert({{diagram.type, text, node}, position});
    };
    if (diagram.type == DiagramKind::Binary) {
        // The translated title is the search text, which keeps inputs and outputs in separate
        // diagrams.
        list(diagram.name, std::nullopt);
    } else if (diagram.type == DiagramKind::State) {
        list("", std::nullopt);
    } else if (!diagram.items.empty()) {
        // The first signal alone decides what else may join. An analog diagram gets two entries:
        // the standard unit with the node, for standard channels, and the signal's own unit
        // without a node, for the others. If the first signal is a voltage of node 1, a standard
        // channel of node 2 does not find the diagram, but a non-standard signal in "V" does.
        const tSignalItem& first = diagram.items.front();
        list(CVDEWData::GetChannelUnit(first.id.number), first.id.node);
        list(first.unit, std::nullopt);
    }
}

void CSignalViewData::RebuildIndexes() {
    m_filedIds.clear();
    m_openings.clear();
    for (std::size_t position = 0; position < m_diagrams.size(); ++position) {
        // Full diagrams are listed again as well; FindDiagram drops them when it meets them.
        ListOpenings(position);
        for (const tSignalItem& item : m_diagrams[position].items)
            m_filedIds.insert(KeyOf(item.id));
    }
}

void CSignalViewData::Reorder() {
    const auto rank = [](const CDiagramData& diagram) {
        // State signals come first, analog diagrams next and binary ones last.
        return diagram.type == DiagramKind::State ? 0 : diagram.type == DiagramKind::Binary ? 2 : 1;
    };
    // The stable sort keeps the order of adding within each kind. The index field of a diagram is
    // not renumbered.
    std::ranges::stable_sort(m_diagrams, {}, rank);
    RebuildIndexes();
}

void CSignalViewData::Serialize(CArchive& archive) {
    std::int32_t version = kListVersion;
    std::int32_t count = CountOf(m_diagrams);
    archive.Exchange(version, count);

    // Loading fills a separate list, so an exception midway leaves the present diagrams and their
    // indexes intact. When storing, the same content is moved back.
    std::vector<CDiagramData> diagrams = m_diagrams;
    if (archive.IsLoading())
        diagrams.resize(archive.CheckCount(count, kSmallestStoredDiagram));
    for (CDiagramData& diagram : diagrams)
        diagram.Serialize(archive);
    m_diagrams = std::move(diagrams);
    RebuildIndexes();
}

void CSignalViewData::CDiagramData::Serialize(CArchive& archive) {
    std::int32_t version = kDiagramVersion;
    std::int32_t count = CountOf(items);
    // These four values open both formats. Their order and that of the calls below define the
    // stored layout, so a change needs a new kDiagramVersion and a branch for the old one.
    archive.Exchange(version, count, name, type);
    if (archive.IsLoading())
        items.resize(archive.CheckCount(count, kSmallestStoredItem));

    // Storing always uses the current version, so this branch is reached only when loading. Range,
    // unit and the remaining fields of the diagram keep their defaults, and the items hold only
    // identifier and kind.
    if (version == kIdentifiersOnlyVersion) {
        for (tSignalItem& item : items)
            item = LoadIdentifierOnly(archive);
        return;
    }
    archive.Exchange(shown, index, unit, range.primary.minimum, range.primary.maximum, range.secondary.minimum,
                     range.secondary.maximum);
    for (tSignalItem& item : items) {
        item.id.Serialize(archive);
        archive.Exchange(item.flag, item.kind, item.name, item.unit, item.color, item.style1, item.style2, item.style3);
    }
}

#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/base/Color.h"
#include "record/signal/SignalID.h"
#include "viewer/model/SignalRange.h"

class CArchive;

enum class SortMode : std::int32_t {
    Physical = 0,  ///< Up to three signals of one kind share a diagram.
    OneSignalPerDiagram = 1,
};

/// The numbers of the first three are the chart's diagram types.
enum class DiagramKind : std::int32_t { Analog = 1, Binary = 2, State = 3, NotCharted = 5 };

enum class SignalKind : std::int32_t { Binary = 0, Analog = 1, State = 3, Locus = 4 };

/// A signal in a diagram.
struct tSignalItem {
    CSignalID id;
    SignalKind kind = SignalKind::Analog;
    std::int32_t flag = 1;
    std::string name;  ///< The standard name, if any; the display name is the signal's.
    std::string unit;
    Color color = kBlack;
    std::int16_t style1 = 0;
    std::int16_t style2 = 0;
    std::int16_t style3 = -1;

    bool operator==(const tSignalItem&) const = default;
};

/// "BE1" and so on for the numbers of binary inputs, "BA1" for those of outputs; none for other numbers.
std::optional<std::string> GetBinaryChannelName(int number);

/// Which signals of a record share a diagram, and in which order the diagrams stand.
class CSignalViewData {
public:
    struct CDiagramData {
        bool shown = true;
        std::int16_t index = 0;  ///< Its position before Reorder.
        DiagramKind type = DiagramKind::Analog;
        std::string name;
        std::vector<tSignalItem> items;
        SignalRange range;  ///< Includes 0.
        std::string unit = "<empty>";

        bool operator==(const CDiagramData&) const = default;
        void Serialize(CArchive& archive);
    };

    CSignalViewData() = default;
    CSignalViewData(const CSignalViewData&) = default;
    /// Keeps the sort mode.
    CSignalViewData& operator=(const CSignalViewData& source);

    SortMode GetSortMode() const { return m_sortMode; }
    /// Applies to the signals added from now on.
    void SetSortMode(SortMode mode) { m_sortMode = mode; }

    std::span<const CDiagramData> Diagrams() const { return m_diagrams; }
    void SetShown(std::size_t diagram, bool shown) { m_diagrams.at(diagram).shown = shown; }

    /// Removes the diagrams and keeps the sort mode.
    void Clear();
    /// Files the signal under a diagram that has room for it, or a new one. A known identifier is ignored.
    void AddSignal(const CSignalID& id, std::string_view name, std::string_view unit, const SignalRange& range);
    /// Puts state diagrams first and binary diagrams last.
    void Reorder();

    /// Without the sort mode. Loading throws CFormatError on damaged data, and then changes nothing.
    void Serialize(CArchive& archive);

private:
    /// What a diagram takes in: a kind of signal, with a unit or title, and a node where that matters.
    using Opening = std::tuple<DiagramKind, std::string, std::optional<int>>;

    CDiagramData* FindDiagram(const Opening& opening);
    CDiagramData* FindSharedDiagram(const CSignalID& id, const std::string& unit);
    void AddDiagram(const CSignalID& id, std::string_view name, const std::string& unit, const SignalRange& range);
    void ListOpenings(std::size_t position);
    void RebuildIndexes();

    std::vector<CDiagramData> m_diagrams;
    SortMode m_sortMode = SortMode::OneSignalPerDiagram;

    // Indexes, without which a record of many channels takes quadratic time.
    std::set<std::tuple<int, int, int, ValueType, int>> m_filedIds;
    std::set<std::pair<Opening, std::size_t>> m_openings;
};

#include <algorithm>

#include "record/ArchiveArray.h"
#include "record/signal/SignalData.h"

namespace {

constexpr std::int32_t kArchiveVersion = 1;
constexpr std::size_t kShortestIdentifier = 18;

/// Each value becomes one of 65536 steps from the smallest to the largest, rounded down.
void StoreValues(CArchive& archive, const std::vector<double>& values) {
    double scale = 0;
    double offset = 0;
    if (!values.empty()) {
        const auto range = std::ranges::minmax(values);
        offset = range.min;
        scale = (range.max - range.min) * (1.0 / 65535);
    }
    archive << scale << offset;
    archive.WriteCount(values.size());
    for (const double value : values)
        archive << Saturate<std::uint16_t>(scale != 0 ? (value - offset) / scale : 0);
}

void LoadValues(CArchive& archive, std::vector<double>& values) {
    const auto scale = archive.Read<double>();
    const auto offset = archive.Read<double>();
    values.resize(archive.ReadCount(sizeof(std::uint16_t)));
    for (double& value : values)
        value = archive.Read<std::uint16_t>() * scale + offset;
}

void ExchangeIdentifiers(CArchive& archive, std::vector<CSignalID>& ids) {
    ExchangeCount(archive, ids, kShortestIdentifier);
    for (CSignalID& id : ids)
        id.Serialize(archive);
}

}  // namespace

void CSignalData::Serialize(CArchive& archive) {
    m_channel.Serialize(archive);
    m_graphic.Serialize(archive);
    m_path.Serialize(archive);
    std::int32_t version = kArchiveVersion;
    archive.Exchange(version, m_valid, m_useOwnTimes);
    if (archive.IsLoading()) {
        m_extremes.reset();
        LoadValues(archive, m_values);
    } else {
        StoreValues(archive, m_values);
    }
    ExchangeArray(archive, m_ownTimes);
    ExchangeIdentifiers(archive, m_references);
    ExchangeIdentifiers(archive, m_dependents);
}

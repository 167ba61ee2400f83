#include <algorithm>
#include <cmath>

#include "record/ArchiveArray.h"
#include "record/signal/SignalData.h"

namespace {

constexpr std::int32_t kArchiveVersion = 1;
constexpr std::size_t kShortestIdentifier = 18;

constexpr std::uint16_t kMissingWord = 0xFFFF;

/// Each value becomes one of 65536 steps from the smallest to the largest, rounded down. Where samples are missing, the
/// steps count down from the largest by a negative scale, so that the largest word is free to mark them; a reader that
/// does not know this mark still reads every other value right.
void StoreValues(CArchive& archive, const std::vector<double>& values) {
    bool hasMissing = false;
    double smallest = HUGE_VAL;
    double largest = -HUGE_VAL;
    for (const double value : values) {
        hasMissing = hasMissing || std::isnan(value);
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    if (smallest > largest)
        smallest = largest = 0;
    double scale = (largest - smallest) * (1.0 / 65535);
    double offset = smallest;
    if (hasMissing) {
        scale = largest == smallest ? -1 : -(largest - smallest) / (kMissingWord - 1);
        offset = largest;
    }
    archive << scale << offset;
    archive.WriteCount(values.size());
    for (const double value : values) {
        if (std::isnan(value))
            archive << kMissingWord;
        else
            archive << Saturate<std::uint16_t>(scale != 0 ? (value - offset) / scale : 0);
    }
}

void LoadValues(CArchive& archive, std::vector<double>& values) {
    const auto scale = archive.Read<double>();
    const auto offset = archive.Read<double>();
    const bool marksMissing = scale < 0;
    values.resize(archive.ReadCount(sizeof(std::uint16_t)));
    for (double& value : values) {
        const auto word = archive.Read<std::uint16_t>();
        value = marksMissing && word == kMissingWord ? kMissingValue : word * scale + offset;
    }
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

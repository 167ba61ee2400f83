/*
 * Saves the data that a part holds itself and loads it back, in one sequence of fields that both
 * directions share: header values, Y, X, markers, texts, terms and output factor. Y goes out as
 * doubles or as 16-bit codes, and a flag in the stream tells the reader which. Streams of lower
 * versions lack some fields, which the reader replaces by defaults. Loading empties the part,
 * reads and checks the lists, and places the iterator last, because its limit depends on the
 * loaded data.
 */
#include <algorithm>
#include <cmath>

#include "chart/objects/signal/ArchiveLists.h"
#include "chart/objects/signal/QZSignalPart.h"

namespace {

// The reader branches on this number: the output factor is stored from 2 on, the compression flag
// from 3 on. Versions 1 and 2 imply compressed Y, version 0 plain doubles.
constexpr int kVersion = 3;

/// A value is stored as the 16-bit number of steps by which it lies above the minimum.
struct Compression {
    double step = 0;
    double minimum = 1;
};

/// None when there are values that the words have no code for.
std::optional<Compression> ChooseCompression(std::span<const double> values) {
    if (values.empty())
        return Compression();
    if (!std::ranges::all_of(values, [](double value) { return std::isfinite(value); }))
        return std::nullopt;
    const auto [min, max] = std::ranges::minmax(values);
    // Values from -10 to 65525 give a step of 1, so 0 gets the code 10 and is read back as 10 * 1
    // - 10.
    const double step = (max - min) / std::numeric_limits<std::uint16_t>::max();
    // Finite values can still lie too far apart: from -1e308 to 1e308 the difference overflows,
    // and the values go out as doubles.
    return std::isfinite(step) ? std::optional(Compression{step, min}) : std::nullopt;
}

void WriteCompressed(CArchive& archive, std::span<const double> values, Compression compression) {
    const auto [step, minimum] = compression;
    archive << step << minimum;
    archive.WriteCount(values.size());
    // Equal values give a step of 0. Their code is then 0 without a division, and the reader gets
    // the minimum back.
    for (const double value : values)
        archive << Saturate<std::uint16_t>(step == 0 ? 0 : (value - minimum) / step);
}

std::vector<double> ReadCompressed(CArchive& archive) {
    Compression compression;
    archive >> compression.step >> compression.minimum;
    std::vector<double> values(archive.ReadCount(sizeof(std::uint16_t)));
    for (double& value : values)
        value = archive.Read<std::uint16_t>() * compression.step + compression.minimum;
    return values;
}

// Compares just the lists that one index addresses together; grids, formulas and unknown types
// pass with any lengths.
bool LengthsAgree(PartType type, int x, int y, int markers, int texts) {
    switch (type) {
    case PartType::Binary:
    case PartType::Sampled:
        return x == y;
    case PartType::State:
        return x == markers && x == texts;
    case PartType::Bar:
        return y == texts;
    default:
        return true;
    }
}

}  // namespace

CArchive& operator<<(CArchive& archive, const CQZSignalPart& part) {
    const std::vector<double> y = part.m_y.Own().ToVector();
    const auto compression = part.m_saveCompressed ? ChooseCompression(y) : std::nullopt;
    archive << kVersion << part.m_type << Saturate(part.m_iterator) << part.m_deltaX << CountOf(part.m_terms)
            << compression.has_value();
    if (compression)
        WriteCompressed(archive, y, *compression);
    else
        WriteList(archive, y);
    WriteList(archive, part.m_x.Own().ToVector());
    WriteList(archive, part.m_markers);
    WriteList(archive, part.m_texts);
    WriteList(archive, part.m_terms);
    return archive << part.m_outputFactor;
}

CArchive& operator>>(CArchive& archive, CQZSignalPart& part) {
    part.RemoveAllData();
    int version = 0;
    int iterator = 0;
    int termCount = 0;  // The list of terms has a count of its own.
    archive >> version >> part.m_type >> iterator >> part.m_deltaX >> termCount;
    part.m_saveCompressed = version >= 3 ? archive.Read<bool>() : version >= 1;
    part.LoadValues(archive);
    part.m_outputFactor = version >= 2 ? archive.Read<double>() : 1;
    part.SetIterator(part.m_type == PartType::Formula ? iterator : std::min(iterator, part.Count()));
    return archive;
}

void CQZSignalPart::LoadValues(CArchive& archive) {
    const auto y = m_saveCompressed ? ReadCompressed(archive) : ReadList<double>(archive);
    const auto x = ReadList<double>(archive);
    auto markers = ReadList<int>(archive);
    auto texts = ReadList<std::string>(archive, 1);
    m_terms = ReadList<FORMEL>(archive);
    // Both checks come before the samples, markers and texts are stored, since later code indexes
    // these lists in parallel.
    if (std::max(CountOf(x), CountOf(y)) > kMaxSamples)
        throw CFormatError("signal part with too many samples");
    if (!LengthsAgree(m_type, CountOf(x), CountOf(y), CountOf(markers), CountOf(texts)))
        throw CFormatError("signal part with lists of different lengths");

    m_x.Own().Append(x);
    m_y.Own().Append(y);
    m_markers = std::move(markers);
    m_texts = std::move(texts);
    CheckOrder(0, CountOf(x));
}

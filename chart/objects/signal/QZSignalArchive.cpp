/*
 * Writes and reads a signal as one binary record that starts with a version number. Store writes
 * the newest layout in a fixed order, and Load walks the same order, leaving the parts and their
 * boundaries to LoadParts and the fields appended by later versions to LoadAdditions. The stream
 * has no field tags, so a read that differs from its write in order or width shifts all that
 * follows. A record that breaks off or does not fit its type ends in an exception, and the
 * extraction operator empties the signal before it passes that on.
 */
#include <algorithm>

#include "chart/objects/signal/ArchiveLists.h"
#include "chart/objects/signal/QZSignal.h"

namespace {

// Goes up with each field appended to Store, together with a matching read at the end of
// LoadAdditions.
constexpr int kVersion = 14;
constexpr std::size_t kSmallestPartRecord = 44;
constexpr std::size_t kSmallestCommentRecord = 25;

// Other methods index parts and boundaries on the strength of these counts. Part i of a composite
// runs from boundary i to boundary i + 1, so 3 parts need 4 boundaries.
bool FitsType(SignalType type, int parts, int boundaries) {
    switch (type) {
    case SignalType::Binary:
        return parts == 2;
    case SignalType::Sampled:
        return parts >= 1;
    case SignalType::Composite:
        return parts >= 1 && boundaries == parts + 1;
    case SignalType::State:
    case SignalType::Bar:
        return parts == 1;
    default:
        return parts == 0;
    }
}

}  // namespace

CArchive& operator<<(CArchive& archive, const CQZSignal& signal) {
    signal.Store(archive);
    return archive;
}

CArchive& operator>>(CArchive& archive, CQZSignal& signal) {
    try {
        signal.Load(archive);
    } catch (...) {
        signal.SetSignalType(SignalType::Composite);
        signal.ClearAll();
        throw;
    }
    return archive;
}

void CQZSignal::Store(CArchive& archive) const {
    archive << kVersion << m_look.enabled << m_look.showName << m_look.lineStyle << m_type << m_look.color
            << m_look.referenceColor << m_look.lineWidth;
    archive << m_xBegin << m_xEnd << m_deltaX << m_runningX << m_highlight << m_spare << m_names;
    archive << m_look.yHairCursor[0] << m_look.yHairCursor[1] << m_look.stickCursor << m_look.marker;
    archive << m_look.markerSize << m_look.showMarker << m_partIterator;

    archive.WriteCount(m_parts.size());
    for (const auto& part : m_parts)
        archive << *part;
    WriteList(archive, m_boundaries);

    archive << m_look.enableCompression << m_look.compressionPoints << m_look.enableFill << m_look.showReference;
    archive << m_linkId;
    WriteList(archive, m_userInfo);
    archive << m_look.drawDiscrete << m_look.fillColor << m_look.fillMarker << m_look.fillStyle << m_zOrder
            << m_look.markerLineWidth << m_interactive;
    WriteList(archive, m_comments);
    WriteList(archive, m_invalidX);
    archive << m_saveCompressed << m_fillMode;
}

void CQZSignal::Load(CArchive& archive) {
    RemoveAllData();
    const int version = archive.Read<int>();
    archive >> m_look.enabled >> m_look.showName >> m_look.lineStyle >> m_type >> m_look.color >>
        m_look.referenceColor >> m_look.lineWidth;
    archive >> m_xBegin >> m_xEnd >> m_deltaX >> m_runningX >> m_highlight >> m_spare >> m_names;
    archive >> m_look.yHairCursor[0] >> m_look.yHairCursor[1] >> m_look.stickCursor >> m_look.marker;
    // Records before version 6 hold an int here; reading a short from them would leave bytes
    // behind for the next field.
    m_look.markerSize = version >= 6 ? archive.Read<short>() : static_cast<short>(archive.Read<int>());
    archive >> m_look.showMarker >> m_partIterator;

    LoadParts(archive);
    LoadAdditions(archive, version);
}

void CQZSignal::LoadParts(CArchive& archive) {
    for (int count = archive.ReadCount(kSmallestPartRecord); count > 0; --count)
        archive >> AddPart(PartType::Equidistant);
    auto boundaries = ReadList<double>(archive);
    if (!FitsType(m_type, GetNumParts(), CountOf(boundaries)))
        throw CFormatError("signal whose parts do not fit its type");

    // -1 stands for "nothing appended yet" and GetNumParts() for "past the last part". AppendNext
    // handles both, but a value outside this range would index beyond m_parts.
    m_partIterator = std::clamp(m_partIterator, -1, GetNumParts());
    if (m_type == SignalType::Composite) {
        m_boundaries = std::move(boundaries);
        // The outer boundaries win over the XBegin and XEnd read earlier, so that both agree after
        // loading.
        m_xBegin = m_boundaries.front();
        m_xEnd = m_boundaries.back();
    }
}

/// What the versions after 0 have added to the end of the record.
void CQZSignal::LoadAdditions(CArchive& archive, int version) {
    // type_identity_t keeps the fallback out of the deduction, so the field alone sets the type
    // that is read. Passing the field as its own fallback keeps its present value.
    const auto since = [&]<class T>(int firstVersion, T& field, std::type_identity_t<T> otherwise) {
        field = version >= firstVersion ? archive.Read<T>() : otherwise;
    };
    since(1, m_look.enableCompression, false);
    since(1, m_look.compressionPoints, 500);
    since(1, m_look.enableFill, false);
    since(1, m_look.showReference, m_look.showReference);
    since(2, m_linkId, m_linkId);
    m_userInfo = version >= 3 ? ReadList<int>(archive) : std::vector<int>();
    since(4, m_look.drawDiscrete, false);
    since(5, m_look.fillColor, kWhite);
    since(6, m_look.fillMarker, false);
    since(6, m_look.fillStyle, 0);
    since(8, m_zOrder, 0);
    since(9, m_look.markerLineWidth, 0);
    since(10, m_interactive, false);
    if (version >= 11)
        m_comments = ReadList<CComment>(archive, kSmallestCommentRecord);
    if (version >= 12) {
        for (const double x : ReadList<double>(archive))
            AddInvalidX(x);
    }
    if (version >= 13)
        archive >> m_saveCompressed;
    else
        SetSaveCompressed(m_type == SignalType::Composite);
    since(14, m_fillMode, 0);

    for (const auto& part : m_parts)
        part->SetDrawDiscrete(m_look.drawDiscrete);
}

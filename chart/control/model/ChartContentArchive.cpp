/*
 * Reads and writes the chart's diagrams, its signals and a few settings as one sequence in a
 * CArchive. Serialize picks the direction; Store writes the current format, while Load accepts
 * older ones as well. The header tells Load how many diagrams follow and which later blocks exist,
 * so each block must be read in the order in which Store writes it. Signal IDs connect diagrams
 * and signals only while the archive is being worked on.
 */
#include <limits>

#include "chart/control/model/ChartContent.h"
#include "chart/diagram/DiagramArchive.h"
#include "platform/base/ScopedValue.h"

namespace {

/// Stands where the oldest archives begin with their diagram count, and says that a format number follows.
constexpr std::int32_t kFormatMark = -1;

constexpr std::int32_t kFormatDiagramsOnly = 0;
constexpr std::int32_t kFormatWithSignals = 1;
constexpr std::int32_t kFormatWithPageFlags = 2;
constexpr std::int32_t kFormatWithReportResizing = 3;
constexpr std::int32_t kCurrentFormat = 4;

struct ArchiveHeader {
    std::int32_t format = kFormatDiagramsOnly;
    std::int32_t diagramCount = 0;
};

ArchiveHeader ReadHeader(CArchive& archive) {
    ArchiveHeader header;
    archive >> header.diagramCount;
    // Any negative number counts as the mark. An archive that starts with 3 has three diagrams in
    // format 0; one that starts with -1, 4, 3 has three diagrams in format 4.
    if (header.diagramCount < 0)
        archive >> header.format >> header.diagramCount;
    if (header.format < kFormatDiagramsOnly || header.format > kCurrentFormat)
        throw CFormatError("unknown chart format");
    if (archive.CheckCount(header.diagramCount, sizeof(std::int32_t)) > std::numeric_limits<short>::max())
        throw CFormatError("too many diagrams");
    return header;
}

void LoadPageFlags(CArchive& archive, ChartSettings& settings) {
    const int count = archive.ReadCount(sizeof(std::int32_t));
    // Each stored flag is read, even one without a page here, because the values behind it must be
    // found at the right place. With 8 flags the last two are dropped; with 4, pages 4 and 5 keep
    // their settings.
    for (int page = 0; page < count; ++page) {
        const bool enabled = archive.Read<bool>();
        if (page < kPropertyPageCount)
            settings.pageEnabled[page] = enabled;
    }
}

}  // namespace

void CChartContent::Serialize(CArchive& archive, ChartSettings& settings) {
    // Runs on every way out, including an exception from Load or Store, so no IDs outlive the
    // call.
    const ScopeExit clearIds([this] { ClearSignalIDs(m_owner, m_signals); });
    if (archive.IsLoading())
        Load(archive, settings);
    else
        Store(archive, settings);
}

void CChartContent::Store(CArchive& archive, const ChartSettings& settings) {
    archive << kFormatMark << kCurrentFormat;
    // The IDs have to be there before the first diagram is written.
    AssignSignalIDs(m_owner, m_signals);
    archive.WriteCount(m_diagrams.size());
    for (const auto& diagram : m_diagrams)
        diagram->Store(archive);
    m_signals.Store(archive);

    archive.WriteCount(settings.pageEnabled.size());
    for (const bool enabled : settings.pageEnabled)
        archive << enabled;
    archive << settings.reportResizing;
}

void CChartContent::Load(CArchive& archive, ChartSettings& settings) {
    // Happens before the header is checked, so a rejected archive leaves a chart without diagrams.
    SetDiagramCount(0);
    const ArchiveHeader header = ReadHeader(archive);
    while (DiagramCount() < header.diagramCount)
        AddDiagram().Load(archive);
    AlignWidths(m_owner);

    if (header.format >= kFormatWithSignals) {
        m_signals.Load(archive);
        // Needs both sides: the diagrams loaded above and the signals just read.
        RelinkSignals(m_owner, m_signals);
    }
    if (header.format >= kFormatWithPageFlags)
        LoadPageFlags(archive, settings);
    // The format test comes first and keeps older archives from being read past their end; they
    // get false.
    settings.reportResizing = header.format >= kFormatWithReportResizing && archive.Read<bool>();
    settings.useAbsoluteHeight = settings.reportResizing;
}

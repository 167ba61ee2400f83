/*
 * Exercises a loaded record the way a viewer would. UseRecord first builds the views, then queries
 * every signal once per packet type, resamples a short stretch, and finally sends the record
 * through an archive and through files. Loading back goes into a new Viewer, so the record under
 * test is not overwritten.
 */
#include "fuzz/RecordUse.h"

#include "fuzz/Input.h"
#include "platform/base/Archive.h"
#include "record/VDEWData.h"
#include "viewer/frame/print/TextLayout.h"

namespace {

template <class Packet>
void ReadSignalAs(const CSignalData& signal, ValueType type) {
    double begin = 0;
    double end = 0;
    signal.GetDefinitionIntervall(begin, end);
    // Halving before adding keeps two huge limits from overflowing to infinity.
    const double middle = begin / 2 + end / 2;

    Packet packet;
    for (const bool max : {false, true}) {
        signal.GetMinMaxData(0, 0, type, packet, max);
        signal.GetMinMaxData(middle, end, type, packet, max);
        signal.GetLocalMinMaxData(middle, type, packet, max);
    }
    // Asks beyond the end first and then goes back, so the times are not in rising order.
    for (const double time : {end + 1, signal.GetNextSampleTime(middle), middle, signal.GetPreviousSampleTime(begin)})
        signal.GetData(time, type, packet);
    double time = 0;
    // The flag is true for the first call only; after that the walk continues from the time and
    // packet of the previous call.
    for (bool first = true; signal.GetNextData(time, type, packet, first);)
        first = false;
}

void ReadSignal(const CSignalData& signal) {
    ReadSignalAs<CPacketTimeSignal>(signal, ValueType::Instantaneous);
    ReadSignalAs<CPacketRMS>(signal, ValueType::Rms);
    ReadSignalAs<CPacketVector>(signal, ValueType::Vector);
    ReadSignalAs<CPacketLocus>(signal, ValueType::Locus);
    ReadSignalAs<CPacketBinary>(signal, ValueType::Binary);
    ReadSignalAs<CPacketFourier>(signal, ValueType::Fourier);
    ReadSignalAs<CPacketState>(signal, ValueType::State);
    ReadSignalAs<CPacketPolygon>(signal, ValueType::Polygon);
}

// Covers 0.01 at a rate of 2000, about 20 steps, for at most 8 signals, which bounds the work
// however large the record is.
void Resample(const CRecord& record) {
    constexpr double kRate = 2000;
    constexpr double kDuration = 0.01;
    constexpr int kMostSignals = 8;
    std::vector<CSignalID> ids;
    for (int index = 0; index < std::min(record.GetSignalCount(), kMostSignals); ++index)
        ids.push_back(record.GetSignalID(index));
    record.GetContainer()->GetInterpolatedRecord(ids, kRate, record.GetHeader().m_LineFrequency, record.GetOffset(),
                                                 record.GetOffset() + kDuration);
}

void StoreAndLoad(CRecord& record) {
    const std::string stored = StoreRecord(record);
    // The text stays in a local variable so that its bytes outlive the archive reading them.
    CArchive archive(AsBytes(stored));
    Viewer().record.Serialize(archive, true);
    Require(archive.Remaining() == 0, "a stored record loads whole");
}

void SaveAndOpen(CRecord& record) {
    if (record.SaveComtrade(ScratchPath("saved.CFG")))
        Viewer().record.OpenComtrade(ScratchPath("saved"), "");
}

}  // namespace

// The container is declared before the reference and so exists when the record is added to it. The
// container is handed the ownership; the reference only points at the record.
Viewer::Viewer() : record(static_cast<CRecord&>(container.AddRecord(std::make_unique<CRecord>(&container, 0)))) {
    CVDEWData::InitializeVDEWData();
}

void ShowRecord(CRecord& record) {
    record.LoadSettings({});
    for (const SortMode mode : {SortMode::OneSignalPerDiagram, SortMode::Physical}) {
        record.GetSignalViewData().SetSortMode(mode);
        record.BuildViewData();
    }
    record.GetTimeStamp(kTriggerStamp);
    record.GetFieldValue("triggerdatetime", {});
    record.GetDiagramHeight(record.GetShowStatus());

    InfoFont font;
    SplitTextBlocks(record.GetInfoText({}, true, &font));
}

void UseRecord(CRecord& record) {
    ShowRecord(record);
    record.GetHarmonicNumber();
    record.GetPreviousIndex(record.GetXData(1));
    for (const auto& signal : record.Signals())
        ReadSignal(*signal);
    Resample(record);
    StoreAndLoad(record);
    SaveAndOpen(record);
}

std::string StoreRecord(CRecordBase& record) {
    CArchive archive;
    // The same call stores and loads: an archive made without bytes collects them, one made over
    // bytes is read.
    record.Serialize(archive, true);
    return std::string(AsText(archive.Stored()));
}

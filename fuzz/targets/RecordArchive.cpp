// A record with its signals, and then its grouping into diagrams.

#include "fuzz/Fuzzer.h"
#include "fuzz/RecordUse.h"
#include "fuzz/Seeds.h"
#include "platform/base/Archive.h"
#include "samples/ComtradeWriter.h"
#include "viewer/readers/ComtradeReader.h"

namespace {

/// No file reader makes references or signals with components.
void AddCompoundSignal(CRecord& record, ValueType type, std::initializer_list<ValueComponent> components) {
    CSignalData& compound = *record.AddSignal(CSignalID::Make(0, kFirstAnalogNumber, type, 0));
    compound.SetValid(true);
    // Each call adds another reference to signal 0, so the record gets links in both directions:
    // from the signal to the compound, and below from the compound to its parts.
    record.Signals()[0]->AddRefID(compound.GetSignalID());
    int index = 0;
    for (const ValueComponent component : components) {
        // This is a copy, so setting its component leaves the signal's own ID alone. Two
        // components take the signals at index 0 and 1.
        CSignalID id = record.GetSignalID(index++);
        id.component = component;
        compound.AddDependID(id);
    }
}

// The order of the two parts is the one in which Fuzz reads them: the record first, then its
// grouping.
std::string Store(CRecord& record) {
    record.BuildViewData();
    CArchive grouping;
    record.GetSignalViewData().Serialize(grouping);
    return StoreRecord(record).append(AsText(grouping.Stored()));
}

}  // namespace

bool Fuzz(std::string_view input) {
    Viewer viewer;
    CArchive archive(AsBytes(input));
    bool whole = true;
    try {
        // Both reads share one archive, so the grouping starts where the record ended. A format
        // error in the record leaves the grouping unread.
        viewer.record.Serialize(archive, true);
        viewer.record.GetSignalViewData().Serialize(archive);
    } catch (const CFormatError&) {
        whole = false;
    }
    // This runs after a failed load too, so Reorder and UseRecord also meet records that were read
    // only in part.
    viewer.record.GetSignalViewData().Reorder();
    UseRecord(viewer.record);
    return whole;
}

std::vector<std::string> MakeSeeds() {
    std::vector<std::string> seeds;
    // One flag sets both options: the first seed is neither binary nor time-stamped, the second is
    // both and also gets the compound signals.
    for (const bool timeStamps : {false, true}) {
        const ComtradeFiles files = WriteComtrade(MakeSmallRecord(), {.binary = timeStamps, .timeStamps = timeStamps});
        Viewer viewer;
        ParseComtrade(viewer.record, AsBytes(files.cfg), AsBytes(files.dat));
        if (timeStamps) {
            AddCompoundSignal(viewer.record, ValueType::Vector, {ValueComponent::Magnitude, ValueComponent::Angle});
            AddCompoundSignal(viewer.record, ValueType::Locus, {ValueComponent::LocusX, ValueComponent::LocusY});
            AddCompoundSignal(viewer.record, ValueType::Polygon, {ValueComponent::LocusX, ValueComponent::LocusY});
        }
        seeds.push_back(Store(viewer.record));
    }
    return seeds;
}

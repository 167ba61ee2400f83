#pragma once

#include "record/RecordContainer.h"
#include "viewer/model/Record.h"

/// An empty record in its container, as a viewer has it.
struct Viewer {
    Viewer();

    CRecordContainer container;
    CRecord& record;
};

/// Groups the signals and asks for every text, as the views do.
void ShowRecord(CRecord& record);

/// Shows the record, reads each signal in every way, resamples it, and saves and loads it as an archive and as files.
void UseRecord(CRecord& record);

std::string StoreRecord(CRecordBase& record);

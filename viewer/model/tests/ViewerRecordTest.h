#pragma once

#include <gmock/gmock.h>

#include "record/RecordContainer.h"
#include "record/VDEWData.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"
#include "viewer/model/Record.h"
#include "viewer/readers/ComtradeReader.h"

/// An empty viewer record in its container.
class ViewerRecordTest : public testing::Test {
protected:
    ViewerRecordTest() { CVDEWData::InitializeVDEWData(); }

    bool Load(const ComtradeFiles& files) {
        return record.Load(
            [&](CRecordBase& fresh) { return ParseComtrade(fresh, AsBytes(files.cfg), AsBytes(files.dat)); });
    }

    /// Hands over a header text that is a settings document with these items.
    void UseSettings(const std::string& items) {
        record.SetHDRFile("<VELDA-PLUGIN>" + items + "</VELDA-PLUGIN>");
        record.LoadSettings({});
    }

    CRecordContainer container;
    CRecord& record = static_cast<CRecord&>(container.AddRecord(std::make_unique<CRecord>(&container, 0)));
};

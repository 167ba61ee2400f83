#pragma once

#include "chart/control/tests/ChartFixture.h"
#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"

/// The chart, and a folder for its records.
class ComtradeFixture : public ChartFixture {
protected:
    /// Gives the path without extension. An empty file is left out.
    std::string WriteRecord(const ComtradeFiles& files, const std::string& name = "record") const {
        for (const auto& [extension, content] :
             {std::pair(".cfg", files.cfg), {".dat", files.dat}, {".hdr", files.hdr}})
            EXPECT_TRUE(content.empty() || WriteWholeFile(folder / name + extension, content));
        return folder / name;
    }
    std::string WriteEarthFault(const EarthFaultOptions& options = {}) const {
        return WriteRecord(WriteComtrade(MakeEarthFault(options)));
    }
    bool Open(const std::string& path) const { return chart.Call<bool>("OpenComtrade", path); }

    const TempFolder folder;
};

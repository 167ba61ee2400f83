// Writes the sample fault in every format. The bundled earth-fault.cfg, .dat and .hdr were made with it.

#include <cstdio>

#include "platform/base/Files.h"
#include "samples/DcfWriter.h"
#include "samples/EarthFault.h"
#include "samples/ZipWriter.h"

// Returns 2 for a wrong number of arguments and 1 at the first file that cannot be written; those
// written before it stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write_sample PATH_WITHOUT_EXTENSION\n", stderr);
        return 2;
    }
    const SampleRecord record = MakeEarthFault();
    const ComtradeFiles set = WriteComtrade(record);
    // All contents are built before the first file is written, so a writer that throws leaves no
    // partial set behind.
    const std::pair<const char*, std::string> files[] = {
        {".cfg", set.cfg},       {".dat", set.dat}, {".hdr", set.hdr}, {".dcf", WriteDcf(record, {.compressed = true})},
        {".ztf", WriteZtf(set)},
    };
    for (const auto& [extension, content] : files) {
        const std::string path = std::string(argv[1]) + extension;
        if (!WriteWholeFile(path, content)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

/*
 * Generates a record, encodes it in memory and writes the same bytes to a temporary folder, so
 * that loading from disk and from memory get equal input.
 */
#include "bench/Workload.h"

#include "bench/Measurement.h"
#include "platform/base/Files.h"
#include "samples/EarthFault.h"

CWorkload::CWorkload(const Shape& shape)
    : m_record(MakeEarthFault({shape.analogChannels, shape.binaryChannels, {{kSampleRate, shape.samples}}})),
      m_files(WriteComtrade(m_record, {.binary = !shape.ascii, .padded = true})) {
    Require(WriteWholeFile(Path() + ".CFG", m_files.cfg) && WriteWholeFile(Path() + ".DAT", m_files.dat),
            "the temporary folder takes the record");
}

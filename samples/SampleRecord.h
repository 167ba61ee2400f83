#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Calendar.h"

// A record as plain data, which the writers of this folder turn into files. They share no code with the readers that
// they are used to test.

struct SampleSection {
    int rate = 0;  ///< In Hz. The step from a section's last sample to the next one is the next section's.
    int count = 0;
};

struct SampleAnalog {
    std::string name;
    std::string unit;
    int typeCode = 0;  ///< What names the channel in the device format.
    double primary = 1;
    double secondary = 1;
    double step = 1;  ///< The secondary value of one raw count.
    std::vector<std::int16_t> raw;

    double Value(std::size_t sample) const { return raw[sample] * step; }
};

struct SampleBinary {
    std::string name;
    std::vector<int> changes;  ///< The samples at which the state flips, ascending. Before sample 0 it is off.
};

/// A time on the recorder's clock.
struct SampleClock {
    CivilTime civil;
    int microsecond = 0;
};

struct SampleRecord {
    std::string station;
    std::string device;
    std::string header;
    SampleClock start;
    int triggerSample = 0;
    std::vector<SampleSection> sections;
    std::vector<SampleAnalog> analog;
    std::vector<SampleBinary> binary;

    int SampleCount() const;
    /// Seconds since the first sample.
    double TimeOf(int sample) const;
    SampleClock Trigger() const;
};

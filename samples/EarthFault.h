#pragma once

#include <vector>

#include "samples/SampleRecord.h"

struct EarthFaultOptions {
    /// IL1, IL2, IL3, IE, UL1E, UL2E, UL3E, Uen; then the same of further feeders, as "IL1_2" and so on.
    int analogChannels = 8;
    /// Pickup L1, Pickup E, Trip, Breaker closed; then the same of further feeders.
    int binaryChannels = 4;
    std::vector<SampleSection> sections = {{2000, 600}};
};

/// A fault from phase L1 to earth on a 110 kV, 50 Hz line, in secondary values. It begins just after 0.1 s, triggers
/// the record by its pickup, and is cleared within 0.1 s. In a long record it comes back every second.
SampleRecord MakeEarthFault(const EarthFaultOptions& options = {});

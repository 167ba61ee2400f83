#pragma once

#include <vector>

// Factors and offsets as a writer might write them: IsReadableScaling, the chart's import and the record library's
// reader must agree on each. The reader's check lets every raw value of 32 bits give a finite value, and
// DBL_MAX / 2^31 is about 8.37e298.

struct WrittenScalingCase {
    const char* a;
    const char* b;
    bool readable;          ///< With a unit without prefix.
    bool readableWithKilo;  ///< With the unit "kV", which the record library reads as volts, a and b times 1000.
};

// clang-format off
inline const std::vector<WrittenScalingCase> kWrittenScalingCases = {
    {"1.5e-03", "0", true, true},
    {"1", "", true, true},
    {" 2.5 ", " -1e3 ", true, true},
    {"4.19e298", "0", true, false},
    {"8.3e298", "0", true, false},
    {"8.4e298", "0", false, false},
    {"1", "1.7e308", true, false},
    {"8.3e298", "1e308", false, false},
    {"1e296", "1e299", true, false},
    {"1e290", "1e290", true, true},
    {"inf", "-inf", false, false},
    {"nan", "0", false, false},
    {"1", "nan", false, false},
    {"1e309", "0", false, false},
    {"", "0", false, false},
    {"1", "2x", false, false},
    {"0x10", "0", false, false},
};
// clang-format on

#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "samples/SampleRecord.h"

struct DcfForm {
    std::endian order = std::endian::little;
    bool compressed = false;
    bool descriptions = true;  ///< The names of the binary channels, which are numbered from 1.
    bool triggerRecord = true;
    int timeMultiplier = 1;  ///< The sample interval is written as a multiple of this many microseconds.
};

/// The record in the device format, which has one sample rate and 16-bit counts; throws std::invalid_argument when it
/// does not fit. Every binary channel gets an event at the first and the last sample, and one at each change.
std::string WriteDcf(const SampleRecord& record, const DcfForm& form = {});

/// One compressed block of the device format, with its end mark.
std::string CompressDcfSamples(std::span<const std::int16_t> samples, int historyLength, bool differential);

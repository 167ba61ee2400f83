/*
 * Turns sample numbers into times, section by section, and from these derives the calendar time of
 * the trigger.
 */
#include "samples/SampleRecord.h"

#include <algorithm>

#include "platform/base/Numeric.h"

int SampleRecord::SampleCount() const {
    int count = 0;
    for (const SampleSection& section : sections)
        count += section.count;
    return count;
}

double SampleRecord::TimeOf(int sample) const {
    double time = 0;
    int reached = 0;
    int last = -1;
    for (const SampleSection& section : sections) {
        // Two sections of 100 samples end at samples 99 and 199. Once the wanted sample is
        // reached, the sections after it add 0.
        last += section.count;
        const int next = std::min(sample, last);
        time += static_cast<double>(next - reached) / section.rate;
        reached = next;
    }
    return time;
}

SampleClock SampleRecord::Trigger() const {
    // The sum can pass a full second, which the split below carries into the calendar time.
    const std::int64_t microseconds = start.microsecond + RoundToInt<std::int64_t>(TimeOf(triggerSample) * 1e6);
    return {ToUtcTime(FromUtcTime(start.civil).value() + microseconds / 1'000'000).value(),
            static_cast<int>(microseconds % 1'000'000)};
}

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/Numeric.h"
#include "record/comtrade/ComtradeHeader.h"

/// Checks the order of the samples of a data file and enters their times into a header that has rate sections.
class CSampleClock {
public:
    explicit CSampleClock(CComtradeHeader& header);

    /// False, and nothing is entered, when the number goes back or a time stamp that counts does not advance, as one
    /// that is no number does not. A sample without a number follows the one before.
    bool AddSample(std::optional<std::int32_t> givenNumber, double stamp) {
        const std::int32_t number = givenNumber.value_or(Saturate<std::int32_t>(std::int64_t{m_lastNumber} + 1));
        if (number < m_lastNumber)
            return false;
        m_lastNumber = number;
        if (m_header.m_TimestampMode) {
            // Divided rather than multiplied by 1e-6, so that whole microseconds give the nearest doubles.
            const double time = stamp * m_header.m_TimeMultiplier / kMicrosecondsPerSecond;
            if (!(time > m_time))
                return false;
            m_time = time;
            m_header.m_SampleTimes.push_back(time);
            return true;
        }
        // Counted from the section's start rather than summed, so that no rounding error builds up.
        m_time = m_sectionStart + m_sectionSamples++ / m_rate;
        m_header.m_SampleTimes.push_back(m_time);
        if (number - 1 == m_header.m_EndSamples[m_section])
            EndSection();
        return true;
    }

    /// Fits the rate sections to the samples, of which there must be at least one.
    void Finish();

private:
    void EndSection();

    CComtradeHeader& m_header;
    std::int32_t m_lastNumber = 0;
    std::size_t m_section = 0;
    double m_time = -1;  ///< Of the last sample entered
    double m_sectionStart = 0;
    double m_sectionSamples = 0;  ///< Since m_sectionStart
    double m_rate;
};

#pragma once

#include <cstdint>
#include <vector>

#include "record/comtrade/ComtradeHeader.h"

/// Checks the order of the samples of a data file and enters their times into a header that has rate sections.
class CSampleClock {
public:
    explicit CSampleClock(CComtradeHeader& header);

    /// False, and nothing is entered, when the number goes back or a time stamp that counts does not advance.
    bool AddSample(std::int32_t number, std::int32_t stamp) {
        if (number < m_lastNumber)
            return false;
        m_lastNumber = number;
        if (m_header.m_TimestampMode) {
            const double time = stamp * m_header.m_TimeMultiplier * 0.000001;
            if (!(time > m_time))
                return false;
            m_time = time;
            m_header.m_SampleTimes.push_back(time);
            return true;
        }
        m_header.m_SampleTimes.push_back(m_time);
        if (number - 1 == m_header.m_EndSamples[m_section])
            EndSection();
        m_time += m_step;
        return true;
    }

    /// Fits the rate sections to the samples, of which there must be at least one.
    void Finish();

private:
    void EndSection();

    CComtradeHeader& m_header;
    std::int32_t m_lastNumber = 0;
    std::size_t m_section = 0;
    double m_time;  ///< Of the last sample when the stamps count, otherwise of the next.
    double m_step;
};

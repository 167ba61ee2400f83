#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/ComtradeRules.h"
#include "platform/base/Numeric.h"
#include "record/comtrade/ComtradeHeader.h"

/// Checks the order of the samples of a data file and enters their times into a header that has rate sections.
class CSampleClock {
public:
    explicit CSampleClock(CComtradeHeader& header);

    /// False, and nothing is entered, when the record breaks the order of CRecordOrder, as a time stamp that counts
    /// and is no number does. A sample without a number follows the one before.
    bool AddSample(std::optional<std::int32_t> givenNumber, double stamp) {
        if (!m_order.AcceptNumber(givenNumber))
            return false;
        if (m_header.m_TimestampMode) {
            const double time = StampSeconds(stamp, m_header.m_TimeMultiplier);
            if (!m_order.AcceptStampTime(time))
                return false;
            m_time = time;
            m_header.m_SampleTimes.push_back(time);
            return true;
        }
        // Counted from the section's start rather than summed, so that no rounding error builds up.
        m_time = m_sectionStart + m_sectionSamples++ / m_rate;
        m_header.m_SampleTimes.push_back(m_time);
        // By its position in the file, which the end samples count, and not by the number that the record gives.
        if (std::ssize(m_header.m_SampleTimes) - 1 == m_header.m_EndSamples[m_section])
            EndSection();
        return true;
    }

    /// Fits the rate sections to the samples, of which there must be at least one.
    void Finish();

private:
    void EndSection();

    CComtradeHeader& m_header;
    CRecordOrder m_order;
    std::size_t m_section = 0;
    double m_time = -1;  ///< Of the last sample entered
    double m_sectionStart = 0;
    double m_sectionSamples = 0;  ///< Since m_sectionStart
    double m_rate;
};

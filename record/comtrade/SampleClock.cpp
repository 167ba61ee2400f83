#include "record/comtrade/SampleClock.h"

#include "platform/base/Numeric.h"

CSampleClock::CSampleClock(CComtradeHeader& header) : m_header(header), m_rate(header.m_SampleRates.front()) {
    header.m_SampleTimes.clear();
    header.m_SectionEndTimes.assign(header.m_SampleRates.size(), 0);
}

void CSampleClock::EndSection() {
    if (m_section + 1 == m_header.m_SampleRates.size())
        return;
    m_header.m_SectionEndTimes[m_section++] = m_time;
    // The step after a section's last sample is the next section's.
    m_sectionStart = m_time;
    m_sectionSamples = 1;
    m_rate = m_header.m_SampleRates[m_section];
}

void CSampleClock::Finish() {
    // Sections that got no sample are dropped, so that the ends still ascend.
    const int lastSample = CountOf(m_header.m_SampleTimes) - 1;
    std::size_t count = m_section + 1;
    while (count > 1 && m_header.m_EndSamples[count - 2] >= lastSample)
        --count;

    m_header.m_RateCount = Saturate(count);
    m_header.m_SampleRates.resize(count);
    m_header.m_EndSamples.resize(count);
    m_header.m_SectionEndTimes.resize(count);
    m_header.m_EndSamples.back() = lastSample;
    m_header.m_SectionEndTimes.back() = m_header.m_SampleTimes.back();
}

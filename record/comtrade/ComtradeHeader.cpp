/*
 * Implements the time arithmetic, range checks and archiving of a COMTRADE header. Start and
 * trigger stamps lie side by side in arrays, one per date or time part, and the same index selects
 * a stamp in all of them. GetStartOffset combines the times of day with TriggerDay's correction
 * for midnight, and Serialize handles older archive versions.
 */
#include "record/comtrade/ComtradeHeader.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/base/Numeric.h"
#include "record/ArchiveArray.h"

namespace {

// Raise this when Serialize gains a field, and read that field only from archives of the new
// version on.
constexpr std::int32_t kArchiveVersion = 4;

/// -1, 0 or 1: a trigger on another day than the first sample counts as on the day before or after.
int TriggerDay(const CComtradeHeader& header) {
    // Equal days of the month count as the same day, whatever month and year say. Past this point
    // the two dates differ, so a single comparison below decides between -1 and 1.
    if (header.m_Day[kTriggerStamp] == header.m_Day[kStartStamp])
        return 0;
    // Either year may lack its century.
    const int yearsLater = (header.m_Year[kTriggerStamp] % 100 - header.m_Year[kStartStamp] % 100 + 150) % 100 - 50;
    // Tuples compare year first, then month, then day. With the start on 31 December 99 and the
    // trigger on 1 January 2000, yearsLater is (0 - 99 + 150) % 100 - 50 = 1, so (1, 1, 1) is
    // compared with (0, 12, 31) and the result is 1.
    const auto dateOf = [&](int which, int year) {
        return std::tuple(year, header.m_Month[which], header.m_Day[which]);
    };
    return dateOf(kTriggerStamp, yearsLater) < dateOf(kStartStamp, 0) ? -1 : 1;
}

}  // namespace

bool CComtradeHeader::HasRateSections() const {
    // cmp_equal compares signed with unsigned by value, without converting a negative count into a
    // huge one.
    return m_RateCount > 0 && std::cmp_equal(m_RateCount, m_SampleRates.size()) &&
           std::cmp_equal(m_RateCount, m_EndSamples.size());
}

CivilTime CComtradeHeader::GetCivilTime(int which) const {
    return {m_Year[which], m_Month[which], m_Day[which], m_Hour[which], m_Minute[which], Saturate(m_Second[which])};
}

std::int64_t CComtradeHeader::GetMicrosecondsOfDay(int which) const {
    return MicrosecondsOfDay(m_Hour[which], m_Minute[which], m_Second[which]);
}

double CComtradeHeader::GetStartOffset() const {
    // In whole microseconds, so that a sample at the trigger's time of day lies at exactly 0 s from it.
    const std::int64_t dayShift = TriggerDay(*this) * kSecondsPerDay * kMicrosecondsPerSecond;
    // With a start at 23:59:59 and a trigger at 00:00:01 on the next day, this is 86399 - (1 +
    // 86400) = -2 seconds.
    return MicrosecondsToSeconds(GetMicrosecondsOfDay(kStartStamp) - (GetMicrosecondsOfDay(kTriggerStamp) + dayShift));
}

void CComtradeHeader::SetTimeStamp(int which, const CivilTime& civil, double fractionOfSecond) {
    m_Year[which] = civil.year;
    m_Month[which] = civil.month;
    m_Day[which] = civil.day;
    m_Hour[which] = civil.hour;
    m_Minute[which] = civil.minute;
    // Whole seconds and fraction share one field: 12 and 0.25 are stored as 12.25.
    m_Second[which] = civil.second + fractionOfSecond;
}

void CComtradeHeader::CopyTimeStamps(const CComtradeHeader& source) {
    m_Year = source.m_Year;
    m_Month = source.m_Month;
    m_Day = source.m_Day;
    m_Hour = source.m_Hour;
    m_Minute = source.m_Minute;
    m_Second = source.m_Second;
}

void CComtradeHeader::ClampTimeStamps() {
    for (const int which : {kStartStamp, kTriggerStamp}) {
        // The day's limit does not depend on the month, so 31 passes for February too.
        m_Year[which] = std::max(m_Year[which], 0);
        m_Month[which] = std::clamp(m_Month[which], 1, 12);
        m_Day[which] = std::clamp(m_Day[which], 1, 31);
        m_Hour[which] = std::clamp(m_Hour[which], 0, 23);
        m_Minute[which] = std::clamp(m_Minute[which], 0, 59);
        // NaN fails the comparison and becomes 60, as does anything above 60; negative values
        // become 0.
        m_Second[which] = m_Second[which] <= 60 ? std::max(0.0, m_Second[which]) : 60;
    }
}

// Serves reading and writing alike, so the order of the exchanges is the archive format. Writing
// always uses the current version and takes every versioned branch; reading replaces the local
// version with the stored one.
void CComtradeHeader::Serialize(CArchive& archive) {
    std::int32_t version = kArchiveVersion;
    archive.Exchange(version, m_StationName, m_DeviceNumber, m_Revision, m_TotalChannels, m_AnalogChannels,
                     m_DigitalChannels, m_LineFrequency, m_RateCount, m_TimeMultiplier, m_FileType, m_TimestampMode);
    for (const int which : {kStartStamp, kTriggerStamp})
        archive.Exchange(m_Year[which], m_Month[which], m_Day[which], m_Hour[which], m_Minute[which], m_Second[which]);
    ExchangeArray(archive, m_SampleRates);
    ExchangeArray(archive, m_EndSamples);
    ExchangeArray(archive, m_SampleTimes);
    for (double& factor : m_Factor)
        archive.Exchange(factor);

    if (version >= 2) {
        archive.Exchange(m_ReservedValue, m_ReservedInt);
    } else {
        // Resets to the defaults 100 and 0, since this header may still hold values from earlier
        // use.
        const CComtradeHeader defaults;
        m_ReservedValue = defaults.m_ReservedValue;
        m_ReservedInt = defaults.m_ReservedInt;
    }
    if (version >= 3)
        archive.Exchange(m_DeviceID);
    else
        m_DeviceID = std::to_string(m_DeviceNumber);
    if (version >= 4)
        ExchangeArray(archive, m_SectionEndTimes);
    else
        m_SectionEndTimes.clear();
}

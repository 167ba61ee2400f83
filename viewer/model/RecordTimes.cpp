#include <clocale>
#include <ctime>

#include "platform/base/Calendar.h"
#include "platform/base/Text.h"
#include "viewer/model/Record.h"

namespace {

// The first two-digit year of the 20th century. Texts and the calendar axis differ about 70.
constexpr int kTextPivot = 71;
constexpr int kCalendarPivot = 70;

CivilTime StampOf(const CComtradeHeader& header, int which, int pivot) {
    int year = header.m_Year[which];
    if (year <= 1900)
        year = year % 100 + (year < pivot ? 2000 : 1900);
    return {year,
            header.m_Month[which],
            header.m_Day[which],
            header.m_Hour[which],
            header.m_Minute[which],
            Saturate(header.m_Second[which])};
}

/// Nothing but the two stamps, forced into their ranges.
CComtradeHeader ClampedStamps(const CComtradeHeader& header) {
    CComtradeHeader stamps;
    stamps.m_Year = header.m_Year;
    stamps.m_Month = header.m_Month;
    stamps.m_Day = header.m_Day;
    stamps.m_Hour = header.m_Hour;
    stamps.m_Minute = header.m_Minute;
    stamps.m_Second = header.m_Second;
    stamps.ClampTimeStamps();
    return stamps;
}

std::string FormatForUser(const CivilTime& civil, const char* format) {
    std::setlocale(LC_TIME, "");
    return FormatCivilTime(civil, format);
}

}  // namespace

std::optional<std::int64_t> CRecord::GetTimeStamp(int which) const {
    return FromLocalTime(StampOf(GetHeader(), which, kCalendarPivot));
}

std::string CRecord::FormatTimeStamp(int which, std::string_view separator) const {
    return FormatStampDate(which).append(separator).append(FormatStampTime(which));
}

std::string CRecord::FormatStampDate(int which) const {
    const CivilTime civil = StampOf(ClampedStamps(GetHeader()), which, kTextPivot);
    const std::string date = FormatForUser(civil, "%x");
    return date.empty() ? Printf("%d-%02d-%02d", civil.year, civil.month, civil.day) : date;
}

std::string CRecord::FormatStampTime(int which) const {
    const CComtradeHeader stamps = ClampedStamps(GetHeader());
    CivilTime civil = StampOf(stamps, which, kTextPivot);
    civil.year = CivilTime().year;  // An absurd year must not cost the time of day.
    const int milliseconds = Saturate((stamps.m_Second[which] - civil.second) * 1000 + 0.5);
    return FormatForUser(civil, "%X") + Printf(".%.3d", std::min(milliseconds, 999));
}

void CRecord::UpdatePrintTime() {
    const CivilTime now = ToLocalTime(std::time(nullptr)).value_or(CivilTime());
    m_printDate = FormatForUser(now, "%x");
    m_printTime = FormatForUser(now, "%X");
    m_printDateTime = m_printDate + " / " + m_printTime;
}

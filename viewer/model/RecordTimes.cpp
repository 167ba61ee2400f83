/*
 * Converts the start and trigger stamps of a record into seconds or into text in the user's
 * format. GetTimeStamp works on the stamps as they are and can yield none, while the texts are
 * made from clamped copies.
 */
#include <clocale>
#include <ctime>

#include "platform/base/Calendar.h"
#include "platform/base/Text.h"
#include "viewer/model/Record.h"

namespace {

/// Texts take the year 70 for 2070, where the calendar axis takes it for 1970.
constexpr int kTextPivot = 71;

/// Nothing but the two stamps, forced into their ranges.
CComtradeHeader ClampedStamps(const CComtradeHeader& header) {
    // Clamping a copy leaves the record's own header as it was read.
    CComtradeHeader stamps;
    stamps.CopyTimeStamps(header);
    stamps.ClampTimeStamps();
    return stamps;
}

std::string FormatForUser(const CivilTime& civil, const char* format) {
    // This changes the locale of the whole process, but only for dates and times, so the decimal
    // point of printed numbers is unaffected.
    std::setlocale(LC_TIME, "");
    return FormatCivilTime(civil, format);
}

}  // namespace

std::optional<std::int64_t> CRecord::GetTimeStamp(int which) const {
    CivilTime civil = GetHeader().GetCivilTime(which);
    civil.year = FullYear(civil.year);
    return FromLocalTime(civil);
}

std::string CRecord::FormatTimeStamp(int which, std::string_view separator) const {
    return FormatStampDate(which).append(separator).append(FormatStampTime(which));
}

std::string CRecord::FormatStampDate(int which) const {
    CivilTime civil = ClampedStamps(GetHeader()).GetCivilTime(which);
    civil.year = FullYear(civil.year, kTextPivot);
    const std::string date = FormatForUser(civil, "%x");
    // Without a text for "%x" the date appears in the form 2024-03-05.
    return date.empty() ? Printf("%d-%02d-%02d", civil.year, civil.month, civil.day) : date;
}

std::string CRecord::FormatStampTime(int which) const {
    const CComtradeHeader stamps = ClampedStamps(GetHeader());
    CivilTime civil = stamps.GetCivilTime(which);
    civil.year = CivilTime().year;  // An absurd year must not cost the time of day.
    // A second of 12.9997 rounds to 1000 milliseconds. It is shown as 999, because the formatted
    // time already says 12 and takes no carry.
    const int milliseconds = Saturate((stamps.m_Second[which] - civil.second) * 1000 + 0.5);
    return WithSecondFraction(FormatForUser(civil, "%X"), Printf(".%.3d", std::min(milliseconds, 999)));
}

void CRecord::UpdatePrintTime() {
    // Date and time come from one reading of the clock, so they cannot fall on different sides of
    // midnight.
    const CivilTime now = ToLocalTime(std::time(nullptr)).value_or(CivilTime());
    m_printDate = FormatForUser(now, "%x");
    m_printTime = FormatForUser(now, "%X");
    m_printDateTime = m_printDate + " / " + m_printTime;
}

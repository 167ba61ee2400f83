#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Calendar.h"
#include "platform/base/ComtradeRules.h"
#include "record/Export.h"

class CArchive;

enum class ComtradeFileType : std::int32_t { Ascii = 0, Binary = 1 };

// Indexes into the date and time fields of a header.
constexpr int kStartStamp = 0;
constexpr int kTriggerStamp = 1;

/// Gives a year up to 1900 its century: the 21st below the pivot, otherwise the 20th.
constexpr int FullYear(int year, int pivot = 70) {
    return year > 1900 ? year : year % 100 + (year < pivot ? 2000 : 1900);
}

/// What a COMTRADE configuration says about the record as a whole, and the time of every sample.
struct RECORD_API CComtradeHeader {
    std::string m_StationName;
    std::string m_DeviceID;
    std::int32_t m_DeviceNumber = 0;
    std::int32_t m_Revision = 0;
    std::int32_t m_TotalChannels = 0;
    std::int32_t m_AnalogChannels = 0;
    std::int32_t m_DigitalChannels = 0;
    double m_LineFrequency = 0;
    std::int32_t m_RateCount = 0;
    std::array<double, 4> m_Factor = {1, 1, 0, 0};
    std::array<std::int32_t, 2> m_Year = {};  ///< As in the file, so possibly with two digits.
    std::array<std::int32_t, 2> m_Month = {};
    std::array<std::int32_t, 2> m_Day = {};
    std::array<std::int32_t, 2> m_Hour = {};
    std::array<std::int32_t, 2> m_Minute = {};
    std::array<double, 2> m_Second = {};
    double m_TimeMultiplier = 0;  ///< Microseconds per unit of the data file's time stamps.
    ComtradeFileType m_FileType = ComtradeFileType::Ascii;
    bool m_TimestampMode = false;  ///< The times come from the data file's stamps, not from the rates.
    std::vector<double> m_SampleRates;
    std::vector<double> m_SectionEndTimes;
    std::vector<std::int32_t> m_EndSamples;  ///< The last sample of each rate section, counted from 0.
    std::vector<double> m_SampleTimes;       ///< Seconds
    std::int32_t m_ReservedInt = 0;
    double m_ReservedValue = 100;

    bool operator==(const CComtradeHeader&) const = default;

    /// Whether the rules of 1997 apply, rather than those of 1991.
    bool IsRevision1997() const { return m_Revision >= kRevision1997; }
    /// Whether there is a rate section, and a rate and an end for each.
    bool HasRateSections() const;
    /// A stamp with the year as it is stored, and without the fraction of its second.
    CivilTime GetCivilTime(int which) const;
    void SetTimeStamp(int which, const CivilTime& civil, double fractionOfSecond);
    /// The time of day of a stamp in whole microseconds, so that stamps can be subtracted exactly.
    std::int64_t GetMicrosecondsOfDay(int which) const;
    /// The first sample's time of day minus the trigger's, in seconds; a trigger on another day lies one day off.
    double GetStartOffset() const;
    void CopyTimeStamps(const CComtradeHeader& source);
    /// Forces month, day and time of day of both stamps into their ranges, and the year to 0 or more.
    void ClampTimeStamps();
    void Serialize(CArchive& archive);
};

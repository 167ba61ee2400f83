#pragma once

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "record/comtrade/ComtradeHeader.h"
#include "record/comtrade/StateTrack.h"

/// Encodes signals as a .dat file, one record or line for each sample time of the header.
class CSampleWriter {
public:
    CSampleWriter(const CComtradeHeader& header, std::span<CSignalData* const> signals);

    void WriteAscii(CFileWriter& file);
    void WriteBinary(CFileWriter& file);

private:
    struct AnalogChannel {
        std::span<const double> values;
        double factor;
        double offset;
        std::int32_t missing;  ///< The raw marker of a missing sample

        /// A value that is missing, or that the channel lacks, is written as the marker. Others take the nearest raw
        /// value, so that they read back within half a step.
        std::int32_t Raw(std::size_t sample) const {
            const double value = sample < values.size() ? values[sample] : kMissingValue;
            return std::isnan(value) ? missing : RoundToInt<std::int32_t>((value - offset) / factor);
        }
    };

    std::int32_t Stamp(std::size_t sample) const;
    bool UpdateStates(std::size_t sample);
    std::string StatesAsText() const;
    std::vector<std::uint16_t> StatesAsWords() const;

    std::span<const double> m_times;
    bool m_is1997;
    double m_ticksPerSecond;
    double m_stampOrigin;
    std::vector<AnalogChannel> m_analog;
    std::vector<CStateTrack> m_digital;

    // The states of the digital channels, and the stretch of time in which none of them changes.
    std::vector<CStateTrack::Stretch> m_states;
    double m_statesFrom = 0;
    double m_statesUntil = 0;
};

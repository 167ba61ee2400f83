#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "record/Export.h"
#include "record/signal/SignalID.h"

/// What a COMTRADE configuration says about a channel, with its display name and its identifier.
struct RECORD_API CChannelInfo {
    std::int32_t channelIndex = 0;
    std::string phase;
    std::string circuitComponent;
    std::string timeUnit;
    std::string unit;
    std::string timeSymbol = "t";
    std::string valueSymbol;
    double factorA = 0;  ///< value = raw * factorA + offsetB
    double offsetB = 0;
    double skew = 0;  ///< Microseconds
    double spareValue = -1;
    std::int32_t minimum = 0;  ///< Of the raw values
    std::int32_t maximum = 0;
    double primary = 0;
    double secondary = 0;
    std::string primaryOrSecondary;  ///< "P" or "S": which kind of values the signal holds.
    std::string binaryPhase;
    std::int32_t normalState = 0;
    CSignalID signalId;
    std::string name;       ///< May be a template whose "%s" stands for the extension.
    std::string channelId;  ///< As written in the file.
    std::string nameExtension;

    /// The name with its extension.
    std::string GetChannelName() const;
    /// Stores a display name, cut before the extension. A template is never replaced.
    void SetChannelName(std::string_view displayName);
    const std::string& GetNameExtension() const { return nameExtension; }
    void SetNameExtension(std::string_view extension) { nameExtension = extension; }

    void Serialize(CArchive& archive);
};

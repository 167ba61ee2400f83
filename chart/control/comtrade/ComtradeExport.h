#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/control/comtrade/DataRecords.h"
#include "chart/control/comtrade/ExportChannel.h"
#include "platform/base/Calendar.h"

/// What the user chooses in the export dialog.
struct ExportSettings {
    std::string station;
    double sampleRate = 1000;
    bool writeSampleRate = true;
    double lineFrequency = 50;
    bool is1997 = true;
    bool binaryData = false;
    std::vector<ExportChannel> channels;  ///< Curves become analog channels and the others binary ones, in this order.
};

/// The stretch of X to export.
struct ExportRange {
    double begin = 0;
    double end = 0;
    bool inMilliseconds = true;  ///< Else in seconds.
};

/// Samples signals of a chart at equal steps, as one COMTRADE record.
class CComtradeExport {
public:
    /// Samples from the start of the range to its end, both included, at the rate. None without a rate above 0, when
    /// the number of samples or a time stamp does not fit the format, when the configuration would not read back, as
    /// with values too large for any factor, or when a signal has been deleted.
    static std::optional<CComtradeExport> Prepare(const ExportSettings& settings, const ExportRange& range,
                                                  const CivilTime& now);

    const ComtradeConfig& Config() const { return m_config; }
    /// Hands the content of the .DAT file to `write`, piece by piece.
    void WriteDAT(const std::function<void(std::string_view)>& write) const;
    /// Writes base.HDR, base.CFG and base.DAT. False when any of them fails.
    [[nodiscard]] bool WriteFiles(const std::string& base, const std::string& header) const;

private:
    CComtradeExport(const ExportSettings& settings, const ExportRange& range, int sampleCount, const CivilTime& now);

    void AddAnalogChannel(const ExportChannel& channel);
    void AddBinaryChannel(const ExportChannel& channel);
    ValueRange RangeOfValues(CQZSignal& signal) const;

    bool HasReadableScaling() const;

    /// Samples lie a step of the rate apart, from the start of the range to its end at most.
    double Elapsed(int sample) const { return std::min(m_step * sample, m_range.end - m_range.begin); }
    double MicrosecondsOf(int sample) const { return Elapsed(sample) * (m_range.inMilliseconds ? 1e3 : 1e6); }
    /// In the unit of the stamps, which the time multiplier gives in microseconds.
    double StampOf(int sample) const { return MicrosecondsOf(sample) / m_config.timeMultiplier; }
    void ChooseTimeMultiplier();

    ExportRange m_range;
    double m_step;  ///< In the unit of the range.
    ComtradeConfig m_config;
    std::vector<std::shared_ptr<CQZSignal>> m_analog;
    std::vector<std::shared_ptr<CQZSignal>> m_binary;
};

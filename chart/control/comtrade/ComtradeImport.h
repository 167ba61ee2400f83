#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/control/comtrade/DataRecords.h"
#include "chart/control/comtrade/SampleGrid.h"
#include "chart/diagram/QZDiagram.h"

/// The chart that a record is imported into.
class IImportTarget {
public:
    /// Deletes all diagrams and makes new ones.
    virtual std::span<const Owned<CQZDiagram>> ReplaceDiagrams(short count) = 0;
    /// Gives the chart the caption, and a time axis in milliseconds with grid lines that begins at `begin`.
    virtual void ShowRecord(const std::string& caption, double begin) = 0;
    /// Gives both the whole and the shown X range these ends.
    virtual void SetRecordRange(double begin, double end) = 0;

protected:
    ~IImportTarget() = default;
};

/// The names of the two diagrams that show no analog channel.
struct ImportNames {
    std::string fault = "Fault";
    std::string binary = "Binary";
};

/// Replaces the content of a chart with one record. X is in milliseconds from the trigger.
class CComtradeImport {
public:
    CComtradeImport(IImportTarget& chart, ComtradeConfig config) : m_chart(chart), m_config(std::move(config)) {}

    /// Whether the records of a .DAT file keep the order of CRecordOrder, as the record library asks of them. A file
    /// that does not is refused before the chart is touched.
    bool AcceptsData(std::string_view data) const;
    /// A diagram that marks the trigger, one for each analog channel and one for all binary channels. The signals
    /// hold no point yet.
    void BuildChart(const ImportNames& names = {});
    /// Stores the samples of a .DAT file into the signals, each of them behind a point of its own 1 ms before the
    /// first sample or the start, whichever comes first. The X range then holds every sample stored. `step` is called
    /// about eight times on the way, and may delete any of them.
    void ReadDAT(
        std::string_view data, const std::function<void()>& step = [] {});

private:
    struct AnalogTrack {
        std::shared_ptr<CQZSignal> signal;
    };
    struct BinaryTrack {
        std::shared_ptr<CQZSignal> signal;
        int state = 0;
    };

    void BuildFaultDiagram(CQZDiagram& diagram, const std::string& name) const;
    void BuildAnalogDiagram(CQZDiagram& diagram, int channel);
    void BuildBinaryDiagram(CQZDiagram& diagram, const std::string& name);
    void LayOutParts(CQZSignal& signal) const;
    void SetInitialPoints(double begin);
    /// BINARY data timed by rates ends with the samples that the rates announce, as the record library reads it.
    bool EndsWithAnnouncedSamples() const { return !m_grid.Sections().empty() && m_config.binaryData; }

    double StampToMilliseconds(double stamp) const;
    double XOf(const DataRecord& record, std::int64_t position, double origin) const;
    double XOfStampZero(const DataRecord& first) const;
    void LeaveGaps(std::int64_t firstPoint, std::int64_t limit);
    void Store(double x, const DataRecord& record);

    IImportTarget& m_chart;
    const ComtradeConfig m_config;
    const double m_begin = 0 - m_config.TriggerOffset();  // Never -0, which clients would show.
    const CSampleGrid m_grid{m_config};
    std::vector<AnalogTrack> m_analog;
    std::vector<BinaryTrack> m_binary;
    std::optional<double> m_lastX;  ///< Of the record stored last.
};

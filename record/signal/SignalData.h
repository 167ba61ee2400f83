#pragma once

#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "record/Export.h"
#include "record/signal/ChannelInfo.h"
#include "record/signal/GraphicInfo.h"
#include "record/signal/Packets.h"
#include "record/signal/PathString.h"
#include "record/signal/SignalID.h"

class CRecordBase;

/// The value of a sample that is missing: no number. Curves break there, and extremes pass over it.
constexpr double kMissingValue = std::numeric_limits<double>::quiet_NaN();

/// How the value between two samples is found.
enum class CalcMode { Linear, Step };

/// One signal of a record: its samples, its descriptions and its links to other signals.
///
/// Its samples lie at the record's times, or at times of its own. References offer the same signal in other value
/// types; dependents are the components of a vector or a locus.
class RECORD_API CSignalData {
public:
    explicit CSignalData(CRecordBase& record);
    CSignalData(const CSignalData& source);
    /// Keeps the record, the correction angle and the positions of the iterations.
    CSignalData& operator=(const CSignalData& source);
    virtual ~CSignalData();

    /// Takes over the record, the descriptions, the links and the own times, but keeps the identifier. The signal is
    /// left invalid and without values.
    CSignalData& CopyInfo(const CSignalData& source);
    /// CopyInfo, and the identifier too.
    void Clone(const CSignalData& source);
    /// The values are packed into 16 bits each.
    void Serialize(CArchive& archive);

    const CChannelInfo& GetChannelInfo() const { return m_channel; }
    void SetChannelInfo(CChannelInfo info) { m_channel = std::move(info); }
    const CGraphicInfo& GetGraphicInfo() const { return m_graphic; }
    void SetGraphicInfo(const CGraphicInfo& info) { m_graphic = info; }
    CSignalID GetSignalID() const { return m_channel.signalId; }
    ValueType GetValueType() const { return m_channel.signalId.valueType; }
    CRecordBase& GetRecord() const { return *m_record; }
    void SetRecord(CRecordBase& record);
    const CPathString& GetSignalPath() const { return m_path; }
    void SetSignalPath(CPathString path) { m_path = std::move(path); }

    /// Whether the values are present. The record is asked to calculate an invalid signal when it is read.
    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    /// Drops the values and the own times.
    void Invalidate();
    void SetCalcMode(CalcMode mode) { m_calcMode = mode; }
    double GetCorrectionAngle() const { return m_correctionAngle; }
    void SetCorrectionAngle(double angle) { m_correctionAngle = angle; }
    bool GetUseInternalXArray() const { return m_useOwnTimes; }
    void SetUseInternalXArray(bool use);
    /// Whether the display bounds span a range.
    bool GetMinMaxBounds(double& min, double& max) const;
    void SetMinMaxBounds(double min, double max);
    /// The state that a reader saw last; neither copied nor archived.
    int GetLastBinaryState() const { return m_lastBinaryState; }
    void SetLastBinaryState(int state) { m_lastBinaryState = state; }

    /// The factor that turns the values into primary or secondary ones, by the ratings of this signal or of its
    /// reference of the given type. With a rating of 0 nothing can be converted, and only the sign is left.
    double GetConversionFactor(bool toPrimary, ValueType type = ValueType::Unset) const;

    bool AddRefID(const CSignalID& id);
    bool GetRefID(CSignalID& id, int index) const;
    void RemoveAllRefID() { m_references.clear(); }
    bool AddDependID(const CSignalID& id);
    bool GetDependID(CSignalID& id, int index) const;
    void RemoveAllDependID() { m_dependents.clear(); }
    /// Renumbers the signal and its links. False, with the references untouched, when only some dependents changed.
    bool ExchangeID(const CSignalID& oldId, const CSignalID& newId);
    /// Whether the record has every dependent. If so, references that it lacks are removed.
    bool CheckExistence();
    /// Whether the signal or a reference offers the type; `id` receives which.
    bool CheckVType(ValueType type, CSignalID* id = nullptr) const;
    /// Walks the offered types, the own one first; Unset at the end.
    ValueType GetNextVType(bool first) const;

    /// The own times or the record's.
    std::span<const double> Times() const;
    /// The values that have a time. There may be fewer of them than times.
    std::span<const double> Values() const;
    /// Hands out the arrays for filling.
    bool GetDataPointer(CPacketPointer& packet);
    /// Cuts the values, or pads them with 0, to the number of times.
    void VerifyArraySize();
    bool GetDefinitionIntervall(double& start, double& end) const;
    /// The time of the sample before or after `time`, as far as there is one.
    double GetPreviousSampleTime(double time) const;
    double GetNextSampleTime(double time) const;

    // Reading another type than the own one goes to the first reference of that type. A state signal fills the packet
    // but answers false.

    /// Also positions the iteration at the sample before the time.
    bool GetData(double time, ValueType type, CPacketData& packet) const;
    /// Appends a point to a signal with own times; otherwise replaces the sample at or before the time.
    bool SetData(double time, ValueType type, const CPacketData& packet);
    /// A polygon ignores `first`: GetData or SetData positions it.
    bool GetNextData(double& time, ValueType type, CPacketData& packet, bool first) const;
    bool SetNextData(ValueType type, const CPacketData& packet, bool first);
    /// The minimum or maximum and its time. Equal limits mean the whole signal.
    bool GetMinMaxData(double from, double to, ValueType type, CPacketData& packet, bool max) const;
    /// The extreme that the curve passes first when it is followed backwards from the time.
    bool GetLocalMinMaxData(double time, ValueType type, CPacketData& packet, bool max) const;

private:
    struct Sample {
        double time = 0;
        double value = 0;
    };

    struct Extremes {
        Sample minimum;
        Sample maximum;
    };

    CSignalData* GetReferencedSignal(ValueType type) const;
    bool EnsureCalculated() const;

    int SampleCount() const;
    double TimeAt(int index) const;
    int GetPreviousIndex(double time) const;
    int NextIndex(bool first) const;
    bool SetCurrentValue(double value);
    bool MoveTo(int index, double& time, double& value) const;
    bool GetSignalData(double time, double& value, bool angle) const;
    bool SetSignalData(double time, double value);
    bool GetNextSignalData(double& time, double& value, bool first) const;
    bool GetPrevSignalData(double& time, double& value) const;
    bool SetNextSignalData(double value, bool first);
    Extremes FindExtremes(int first, int last) const;
    bool GetMinMaxSignalData(double from, double to, double& value, double& time, bool max) const;
    double StepPast(double time) const;
    Sample GetLocalMinMaxSignalData(double time, bool max) const;

    template <class Read>
    bool ReadComponents(ValueType type, std::optional<ValueComponent> stop, Read read) const;
    template <class Read>
    bool ReadValue(CPacketData& packet, bool iterating, Read read) const;
    bool GetComponentPointers(ValueType type, CPacketPairPointer& packet);
    bool GetVectorExtreme(double from, double to, CPacketVector& packet, bool max) const;
    bool GetAngleAtExtreme(CPacketVector& packet) const;
    bool GetLocusExtreme(double from, double to, CPacketLocus& packet, bool max) const;
    void GetState(CPacketData& packet) const;
    void SetState(const CPacketState& packet);
    bool GetPolygonPoint(int index, CPacketData& packet) const;
    bool SetPolygonPoint(int index, const CPacketData& packet);
    bool GetPolygonExtreme(CPacketData& packet, bool max) const;

    CRecordBase* m_record;
    CChannelInfo m_channel;
    CGraphicInfo m_graphic;
    CPathString m_path;
    std::vector<double> m_values;
    std::vector<double> m_ownTimes;
    std::vector<CSignalID> m_references;
    std::vector<CSignalID> m_dependents;
    bool m_useOwnTimes = false;
    CalcMode m_calcMode = CalcMode::Linear;
    double m_minimumBound = 0;
    double m_maximumBound = 0;
    double m_correctionAngle = 0;
    int m_lastBinaryState = 0;

    // Reading calculates on demand, moves the iterations and fills the cache.
    mutable bool m_valid = false;
    mutable int m_currentIndex = 0;
    mutable int m_typeCursor = -1;
    mutable std::optional<Extremes> m_extremes;
};

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/Export.h"
#include "record/Node.h"
#include "record/RecordBase.h"

/// Owns the records of one viewer, and does what spans records: nodes, lookup and resampling.
class RECORD_API CRecordContainer {
public:
    /// In place of a position in the list: whichever record has the identifier's record id.
    static constexpr int kAnyRecord = -1;

    CRecordContainer();
    CRecordContainer(const CRecordContainer&) = delete;
    CRecordContainer& operator=(const CRecordContainer&) = delete;
    virtual ~CRecordContainer();

    /// Adds an empty record with the next id.
    virtual CRecordBase& AddRecord();
    CRecordBase& AddRecord(std::unique_ptr<CRecordBase> record);
    bool RemoveRecord(int id);
    int GetRecordNumber() const { return CountOf(m_records); }

    // Lookups give null when there is no such thing, or the identifier is invalid.
    CRecordBase* GetRecord(int index) const;
    CRecordBase* GetRecord(const CSignalID& id) const;
    CSignalData* GetSignal(const CSignalID& id, int recordIndex = kAnyRecord) const;
    /// Has an invalid signal calculated first.
    CSignalData* GetValidSignal(const CSignalID& id) const;
    CNode* GetNode(int index);
    const CNode* GetNode(int index) const;
    int GetNodeCount() const { return CountOf(m_nodes); }

    /// The node after the highest in use; kNoNode when that is the last. A record about to be replaced is left out.
    std::int16_t GetNewNodeID(std::optional<int> replacedRecordId = std::nullopt) const;
    /// The display name, after the name of the node once more than the first node is in use.
    std::string GetChannelName(const CChannelInfo& info) const;
    /// The standard number of a phase channel's name, in any letter case; otherwise false and -1.
    static bool IdentifyChannel(std::string_view name, int& id);

    double GetCorrectionAngle() const { return m_correctionAngle; }
    void SetCorrectionAngle(double angle) { m_correctionAngle = angle; }

    /// Computes the target's values at its times. False when the source has fewer than two samples or the target none.
    bool CalculateInterpolatedSignal(const CSignalData& source, CSignalData& target) const;
    /// A new record, not added to the list, with the signals resampled at one rate. `start` and `end` include the
    /// records' offsets. Null when the container is empty.
    std::unique_ptr<CRecordBase> GetInterpolatedRecord(std::span<const CSignalID> ids, double rate, double frequency,
                                                       double start, double end, int recordIndex = kAnyRecord);

    // A derived container supplies values that are not stored. Here all of these answer false.
    virtual bool GetExternData(double time, const CSignalID& id, CPacketData& packet) const;
    virtual bool GetNextExternData(double& time, const CSignalID& id, CPacketData& packet, bool first) const;
    virtual bool GetMinMaxExternData(double from, double to, const CSignalID& id, CPacketData& packet, bool max) const;
    /// Computes the values of a calculated signal and marks it valid.
    virtual bool CalculateSignal(const CSignalID& id) const;

private:
    int m_recordCounter = 0;
    std::vector<std::unique_ptr<CRecordBase>> m_records;
    std::array<CNode, 12> m_nodes;
    double m_correctionAngle = 0;
};

/*
 * Owns the records and a fixed set of nodes, and finds records and signals by position or
 * identifier. A signal lookup goes from the record id in the identifier to the record, and from
 * there to its list. Records pass requests for values they do not store to the virtual methods at
 * the end, which supply nothing here, so a derived class must override them to deliver any.
 */
#include "record/RecordContainer.h"

#include <algorithm>

#include "platform/base/Text.h"

CRecordContainer::CRecordContainer() {
    for (int index = 0; index < GetNodeCount(); ++index) {
        m_nodes[index].name = Printf("K%d", index + 1);
        m_nodes[index].id = index;
    }
}

CRecordContainer::~CRecordContainer() = default;

CRecordBase& CRecordContainer::AddRecord() {
    // The record gets the counter's value as its id, and the overload then raises the counter. Ids
    // are therefore not reused: after adding 0 and 1 and removing 1, the next is 2.
    return AddRecord(std::make_unique<CRecordBase>(this, m_recordCounter));
}

CRecordBase& CRecordContainer::AddRecord(std::unique_ptr<CRecordBase> record) {
    ++m_recordCounter;
    return *m_records.emplace_back(std::move(record));
}

bool CRecordContainer::RemoveRecord(int id) {
    const auto position = std::ranges::find(m_records, id, &CRecordBase::GetRecordID);
    if (position == m_records.end())
        return false;
    m_records.erase(position);
    return true;
}

CRecordBase* CRecordContainer::GetRecord(int index) const {
    return IsValidIndex(m_records, index) ? m_records[index].get() : nullptr;
}

CRecordBase* CRecordContainer::GetRecord(const CSignalID& id) const {
    const auto position = std::ranges::find(m_records, id.recordId, &CRecordBase::GetRecordID);
    return id.IsValid() && position != m_records.end() ? position->get() : nullptr;
}

CSignalData* CRecordContainer::GetSignal(const CSignalID& id, int recordIndex) const {
    const CRecordBase* record = recordIndex == kAnyRecord ? GetRecord(id) : GetRecord(recordIndex);
    // With an explicit position, the record found there must also be the one that the identifier
    // names.
    return id.IsValid() && record && record->GetRecordID() == id.recordId ? record->GetSignal(id) : nullptr;
}

CSignalData* CRecordContainer::GetValidSignal(const CSignalID& id) const {
    CSignalData* signal = GetSignal(id);
    // The signal is returned even if the calculation fails, so a pointer that is not null does not
    // prove that the values are valid.
    if (signal && !signal->IsValid())
        CalculateSignal(id);
    return signal;
}

CNode* CRecordContainer::GetNode(int index) {
    return IsValidIndex(m_nodes, index) ? &m_nodes[index] : nullptr;
}

const CNode* CRecordContainer::GetNode(int index) const {
    return IsValidIndex(m_nodes, index) ? &m_nodes[index] : nullptr;
}

std::int16_t CRecordContainer::GetNewNodeID(std::optional<int> replacedRecordId) const {
    std::int16_t highest = kNoNode;
    for (const auto& record : m_records) {
        if (record->GetRecordID() == replacedRecordId)
            continue;
        // Past the end of the list GetSignalID gives an invalid identifier, which ends the loop.
        for (int index = 0; record->GetSignalID(index).IsValid(); ++index)
            highest = std::max(highest, record->GetSignalID(index).node);
    }
    return highest + 1 < GetNodeCount() ? Saturate<std::int16_t>(highest + 1) : kNoNode;
}

std::string CRecordContainer::GetChannelName(const CChannelInfo& info) const {
    const CNode* node = GetNode(info.signalId.node);
    // A new node of 1 means that node 0 is the highest in use, and the name stays plain. With
    // nodes 0 and 1 in use and default node names, a channel of node 1 gets "K2:" in front.
    return node && GetNewNodeID() != 1 ? node->name + ":" + info.GetChannelName() : info.GetChannelName();
}

bool CRecordContainer::IdentifyChannel(std::string_view name, int& id) {
    struct PhaseChannel {
        std::string_view name;
        int id;
    };
    // Several names share a number: 3I0, IE and IN all give 4.
    static constexpr PhaseChannel kChannels[] = {{"IL1", 1}, {"IL2", 2}, {"IL3", 3}, {"3I0", 4}, {"IE", 4},
                                                 {"IN", 4},  {"UL1", 5}, {"UL2", 6}, {"UL3", 7}, {"UEN", 8}};
    const auto* channel = std::ranges::find(kChannels, ToUpper(name), &PhaseChannel::name);
    id = channel != std::end(kChannels) ? channel->id : -1;
    return id != -1;
}

bool CRecordContainer::GetExternData(double, const CSignalID&, CPacketData&) const {
    return false;
}

bool CRecordContainer::GetNextExternData(double&, const CSignalID&, CPacketData&, bool) const {
    return false;
}

bool CRecordContainer::GetMinMaxExternData(double, double, const CSignalID&, CPacketData&, bool) const {
    return false;
}

bool CRecordContainer::CalculateSignal(const CSignalID&) const {
    return false;
}

// The record's list of signals and their identifiers.

#include <algorithm>

#include "record/RecordBase.h"
#include "record/RecordContainer.h"

namespace {

// Picks from a cycle of eight colours by signal number: number 10 gives 10 % 8 = 2, the third
// entry. Negative numbers get black, since their remainder could index before the array.
Color ColorOf(const CSignalID& id) {
    constexpr Color kBinaryColor = 0x80C0FF;
    constexpr Color kCycle[] = {0x00A0A0, 0x00A000, 0xD000D0, 0xE00000, 0x00D7D7, 0x008000, 0xFF00FF, 0xE00000};
    if (id.valueType == ValueType::Binary)
        return kBinaryColor;
    return id.valueType == ValueType::State || id.number < 0 ? kBlack : kCycle[id.number % CountOf(kCycle)];
}

// States are left out even if `extra` is set, so RemoveAllCalculatedSignals neither deletes nor
// invalidates them.
bool IsCalculated(const std::unique_ptr<CSignalData>& signal) {
    return signal->GetSignalID().extra != 0 && signal->GetValueType() != ValueType::State;
}

}  // namespace

CSignalData* CRecordBase::AddSignal(CSignalID id) {
    // Set before the search, so the record id passed by the caller does not matter and duplicates
    // are looked for under this record's id.
    id.recordId = m_RecordID;
    if (GetSignal(id))
        return nullptr;

    CChannelInfo info;
    info.nameExtension = m_Extension;
    info.timeUnit = "s";
    info.factorA = 1;
    info.maximum = 65535;
    info.primary = 1;
    info.secondary = 1;
    info.primaryOrSecondary = "S";
    info.signalId = id;
    CSignalData& signal = AddSignal(std::make_unique<CSignalData>(*this));
    signal.SetChannelInfo(std::move(info));
    return &signal;
}

CSignalData& CRecordBase::AddSignal(std::unique_ptr<CSignalData> signal) {
    return InsertSignal(GetSignalDataCount(), std::move(signal));
}

// The signal must not be null. The list holds it by pointer, so the returned reference stays valid
// when the list grows, until the signal is removed. Unlike the overload that takes an identifier,
// nothing here looks for an equal one.
CSignalData& CRecordBase::InsertSignal(int index, std::unique_ptr<CSignalData> signal) {
    signal->SetRecord(*this);
    return **m_Signals.insert(m_Signals.begin() + std::clamp(index, 0, GetSignalDataCount()), std::move(signal));
}

bool CRecordBase::RemoveSignal(const CSignalID& id) {
    const auto position = std::ranges::find(m_Signals, id, &CSignalData::GetSignalID);
    if (position == m_Signals.end())
        return false;
    // Removing a signal of another type, such as a state, leaves both counts unchanged.
    if (id.valueType == ValueType::Instantaneous)
        --m_Header.m_AnalogChannels;
    else if (id.valueType == ValueType::Binary)
        --m_Header.m_DigitalChannels;
    m_Header.m_TotalChannels = m_Header.m_AnalogChannels + m_Header.m_DigitalChannels;
    m_Signals.erase(position);
    return true;
}

void CRecordBase::RemoveAllCalculatedSignals(bool invalidateOnly) {
    if (!invalidateOnly) {
        std::erase_if(m_Signals, IsCalculated);
        return;
    }
    // Invalidating keeps the objects, and so the pointers to them; GetValidSignal has them
    // calculated again when they are next asked for.
    for (const auto& signal : m_Signals) {
        if (IsCalculated(signal))
            signal->Invalidate();
    }
}

const CSignalData* CRecordBase::GetSignalData(int index) const {
    return IsValidIndex(m_Signals, index) ? m_Signals[index].get() : nullptr;
}

CSignalData* CRecordBase::GetSignal(const CSignalID& id) const {
    const auto position = std::ranges::find(m_Signals, id, &CSignalData::GetSignalID);
    return position != m_Signals.end() ? position->get() : nullptr;
}

CSignalData* CRecordBase::GetValidSignal(const CSignalID& id) const {
    return m_pContainer ? m_pContainer->GetValidSignal(id) : nullptr;
}

CSignalID CRecordBase::GetSignalID(int index) const {
    const CSignalData* signal = GetSignalData(index);
    return signal ? signal->GetSignalID() : CSignalID();
}

// Walks the list through m_IterPos, which belongs to the record: begin with `first` set and run
// one walk at a time, as a second would move the same position. At the end only the number is set
// to 0; the other fields of `id` keep their values.
bool CRecordBase::GetNextSignalID(CSignalID& id, bool first) const {
    if (first)
        m_IterPos = 0;
    if (m_IterPos >= GetSignalDataCount()) {
        id.number = 0;
        return false;
    }
    id = GetSignalID(m_IterPos++);
    return true;
}

// One above the highest number below kFirstBinaryNumber, whatever the value type. Gaps left by
// removed signals are not filled.
CSignalID CRecordBase::GetNewSignalID() const {
    int next = kFirstAnalogNumber;
    for (const auto& signal : m_Signals) {
        if (const int number = signal->GetSignalID().number; number < kFirstBinaryNumber)
            next = std::max(next, number + 1);
    }
    return CSignalID::Make(m_RecordID, next, ValueType::Instantaneous);
}

// Begins at kTriggerNumber, so that new states are numbered after it even in a record without
// states. Numbers above kLastStateNumber are ignored.
int CRecordBase::GetLastStateID() const {
    int last = kTriggerNumber;
    for (const auto& signal : m_Signals) {
        const CSignalID id = signal->GetSignalID();
        if (id.valueType == ValueType::State && id.number <= kLastStateNumber)
            last = std::max(last, id.number);
    }
    return last;
}

CSignalID CRecordBase::GetNewStateID() const {
    return CSignalID::Make(0, GetLastStateID() + 1, ValueType::State);
}

void CRecordBase::ResetSignalProperties(CSignalData& signal) {
    constexpr std::int16_t kPolygonStyle = 2;
    constexpr std::int16_t kLocusStyle = 3;
    const ValueType type = signal.GetValueType();
    // Begins with default graphics, so anything not carried over here is reset. The drawing type
    // survives, and for a state also its style4.
    CGraphicInfo graphic;
    graphic.drawingType = signal.GetGraphicInfo().drawingType;
    graphic.color = ColorOf(signal.GetSignalID());
    if (type == ValueType::Polygon)
        graphic.style3 = kPolygonStyle;
    else if (type == ValueType::Locus)
        graphic.style4 = kLocusStyle;
    else if (type == ValueType::State)
        graphic.style4 = signal.GetGraphicInfo().style4;
    signal.SetGraphicInfo(graphic);
}

void CRecordBase::ResetSignalProperties() {
    for (const auto& signal : m_Signals)
        ResetSignalProperties(*signal);
}

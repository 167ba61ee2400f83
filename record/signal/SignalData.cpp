/*
 * Keeps the bookkeeping of a signal: copying, validity, display bounds, rating conversion and the
 * two lists of links. Links are identifiers, looked up through the record at each use, so a link
 * whose signal the record lacks shows up as null. Values come on demand: EnsureCalculated asks the
 * record while the valid flag is down. Invalidate, SetRecord and SetUseInternalXArray drop the
 * cached extremes, which belong to the samples and times they were found in.
 */
#include "record/signal/SignalData.h"

#include <algorithm>
#include <cmath>

#include "record/RecordBase.h"

namespace {

bool GetListed(const std::vector<CSignalID>& ids, int index, CSignalID& id) {
    if (!IsValidIndex(ids, index))
        return false;
    id = ids[index];
    return true;
}

/// Returns how many identifiers had the old number.
std::size_t Renumber(std::span<CSignalID> ids, int oldNumber, int newNumber) {
    // Only the number changes; value type, component and order stay. Comparing the count with the
    // size of the list tells the caller whether all, some or none matched.
    std::size_t count = 0;
    for (CSignalID& id : ids) {
        if (id.number == oldNumber) {
            id.number = newNumber;
            ++count;
        }
    }
    return count;
}

// References of another order stay in the list, but CheckVType and GetNextVType pass over them.
bool IsOffered(const CSignalID& reference) {
    return reference.order == 0 || reference.order == 1;
}

}  // namespace

CSignalData::CSignalData(CRecordBase& record) : m_record(&record) {
    m_channel.signalId.recordId = record.GetRecordID();
}

// The record has to be set here because the assignment leaves it alone. The correction angle and
// the iteration positions start at their defaults.
CSignalData::CSignalData(const CSignalData& source) : m_record(source.m_record) {
    *this = source;
}

CSignalData& CSignalData::operator=(const CSignalData& source) {
    if (this == &source)
        return *this;
    m_valid = source.m_valid;
    m_useOwnTimes = source.m_useOwnTimes;
    m_channel = source.m_channel;
    m_graphic = source.m_graphic;
    m_calcMode = source.m_calcMode;
    m_path = source.m_path;
    m_values = source.m_values;
    m_ownTimes = source.m_ownTimes;
    m_references = source.m_references;
    m_dependents = source.m_dependents;
    m_minimumBound = source.m_minimumBound;
    m_maximumBound = source.m_maximumBound;
    m_extremes = source.m_extremes;
    return *this;
}

CSignalData::~CSignalData() = default;

CSignalData& CSignalData::CopyInfo(const CSignalData& source) {
    if (this == &source)
        return *this;
    // Must come before the copying: it clears the own times, which are then taken from the source.
    Invalidate();
    // Saved first, since copying the channel description overwrites the identifier inside it.
    const CSignalID ownId = GetSignalID();
    m_record = source.m_record;
    m_channel = source.m_channel;
    m_channel.signalId = ownId;
    m_graphic = source.m_graphic;
    m_correctionAngle = source.m_correctionAngle;
    m_useOwnTimes = source.m_useOwnTimes;
    m_calcMode = source.m_calcMode;
    m_references = source.m_references;
    m_dependents = source.m_dependents;
    m_ownTimes = source.m_ownTimes;
    return *this;
}

void CSignalData::Clone(const CSignalData& source) {
    CopyInfo(source);
    m_channel.signalId = source.GetSignalID();
}

void CSignalData::SetRecord(CRecordBase& record) {
    m_record = &record;
    m_extremes.reset();
}

void CSignalData::Invalidate() {
    m_valid = false;
    m_ownTimes.clear();
    m_values.clear();
    m_extremes.reset();
}

void CSignalData::SetUseInternalXArray(bool use) {
    m_useOwnTimes = use;
    m_extremes.reset();
}

// The bounds are handed out even when the answer is false, as it is for the initial 0 and 0.
bool CSignalData::GetMinMaxBounds(double& min, double& max) const {
    min = m_minimumBound;
    max = m_maximumBound;
    return max > min;
}

void CSignalData::SetMinMaxBounds(double min, double max) {
    m_minimumBound = min;
    m_maximumBound = max;
}

double CSignalData::GetConversionFactor(bool toPrimary, ValueType type) const {
    const CSignalData* other = type != ValueType::Unset && type != GetValueType() ? GetReferencedSignal(type) : nullptr;
    const CChannelInfo& info = other ? other->m_channel : m_channel;
    const double target = toPrimary ? info.primary : info.secondary;
    const double source = toPrimary ? info.secondary : info.primary;
    const double sign = target < 0 ? -1 : 1;
    // Values already on the wanted side keep their size and get only the sign of the target
    // rating. Any mark other than "P" counts as secondary. With primary 1000, secondary 1 and "P",
    // asking for secondary values gives 1 / 1000 = 0.001.
    if ((info.primaryOrSecondary == "P") == toPrimary || source == 0)
        return sign;
    const double ratio = std::abs(target / source);
    // A ratio that is 0, infinite, subnormal or not a number falls back to the sign alone.
    return std::isnormal(ratio) ? ratio * sign : sign;
}

bool CSignalData::AddRefID(const CSignalID& id) {
    if (id == GetSignalID() || std::ranges::count(m_references, id) > 0)
        return false;
    m_references.push_back(id);
    return true;
}

bool CSignalData::GetRefID(CSignalID& id, int index) const {
    return GetListed(m_references, index, id);
}

bool CSignalData::AddDependID(const CSignalID& id) {
    // The component is compared as well, so one signal may be listed once for each component.
    const auto isSame = [&](const CSignalID& other) { return other == id && other.component == id.component; };
    if (id == GetSignalID() || std::ranges::any_of(m_dependents, isSame))
        return false;
    m_dependents.push_back(id);
    return true;
}

bool CSignalData::GetDependID(CSignalID& id, int index) const {
    return GetListed(m_dependents, index, id);
}

bool CSignalData::ExchangeID(const CSignalID& oldId, const CSignalID& newId) {
    const int oldNumber = oldId.number;
    const int newNumber = newId.number;
    Renumber({&m_channel.signalId, 1}, oldNumber, newNumber);
    const std::size_t changed = Renumber(m_dependents, oldNumber, newNumber);
    // No match and a full match both pass. With two of three dependents renumbered the answer is
    // false, and by then the own number and those two have already changed.
    if (changed > 0 && changed < m_dependents.size())
        return false;
    Renumber(m_references, oldNumber, newNumber);
    return true;
}

bool CSignalData::CheckExistence() {
    const auto isMissing = [this](const CSignalID& id) { return !m_record->GetSignal(id); };
    // Dependents are checked first, so a failure leaves the references as they were.
    if (std::ranges::any_of(m_dependents, isMissing))
        return false;
    std::erase_if(m_references, isMissing);
    return true;
}

bool CSignalData::CheckVType(ValueType type, CSignalID* id) const {
    const auto reference = std::ranges::find_if(
        m_references, [&](const CSignalID& other) { return other.valueType == type && IsOffered(other); });
    if (type != GetValueType() && reference == m_references.end())
        return false;
    if (id)
        *id = type == GetValueType() ? GetSignalID() : *reference;
    return true;
}

ValueType CSignalData::GetNextVType(bool first) const {
    if (first) {
        // The cursor stands before the first reference. It belongs to the signal, so two walks
        // over the same signal disturb each other.
        m_typeCursor = -1;
        return GetValueType();
    }
    while (m_typeCursor + 1 < CountOf(m_references)) {
        // With references of order 2 and 0, the call after the first skips index 0 and returns the
        // type at index 1; the next one returns Unset.
        const CSignalID& reference = m_references[++m_typeCursor];
        if (IsOffered(reference))
            return reference.valueType;
    }
    return ValueType::Unset;
}

CSignalData* CSignalData::GetReferencedSignal(ValueType type) const {
    const auto reference = std::ranges::find(m_references, type, &CSignalID::valueType);
    return reference != m_references.end() ? m_record->GetSignal(*reference) : nullptr;
}

bool CSignalData::EnsureCalculated() const {
    // A failed calculation leaves the flag down, so the next read asks the record again.
    if (!m_valid)
        m_valid = m_record->CalculateSignal(GetSignalID());
    return m_valid;
}

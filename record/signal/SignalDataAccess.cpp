// Access by value type: packets, references, components and the record's hooks.

#include <algorithm>
#include <cmath>

#include "record/RecordBase.h"
#include "record/signal/SignalData.h"

namespace {

/// The value field of a packet for an analog type; null when the packet has another class.
double* AnalogField(ValueType type, CPacketData& packet) {
    // A packet of the right class still gives null when the type differs, so callers need to test
    // only the pointer.
    if (auto* instantaneous = dynamic_cast<CPacketTimeSignal*>(&packet))
        return type == ValueType::Instantaneous ? &instantaneous->value : nullptr;
    auto* rms = dynamic_cast<CPacketRMS*>(&packet);
    return rms && type == ValueType::Rms ? &rms->value : nullptr;
}

/// The number in a packet for an analog or the binary type; none when the packet has another class.
std::optional<double> ScalarOf(ValueType type, const CPacketData& packet) {
    // The binary state becomes a double here, which lets SetData and SetNextData store it the same
    // way as an analog value.
    if (auto* binary = dynamic_cast<const CPacketBinary*>(&packet); binary && type == ValueType::Binary)
        return binary->state;
    if (auto* rms = dynamic_cast<const CPacketRMS*>(&packet); rms && type == ValueType::Rms)
        return rms->value;
    if (auto* value = dynamic_cast<const CPacketTimeSignal*>(&packet); value && type == ValueType::Instantaneous)
        return value->value;
    return std::nullopt;
}

/// Whether a signal answers for the type itself, without its record's hooks.
bool IsStored(ValueType type) {
    // Relies on the order of the enumerators: a type placed between the two bounds counts as
    // stored, unless it is excluded here as Fourier is.
    return type >= ValueType::Instantaneous && type <= ValueType::Polygon && type != ValueType::Fourier;
}

/// The larger of the extents of a locus along its two axes, as the magnitude.
void GetExtentOfLocus(const CSignalData& locus, double from, double to, CPacketVector& packet) {
    CPacketLocus largest;
    CPacketLocus smallest;
    locus.GetMinMaxData(from, to, ValueType::Locus, largest, true);
    locus.GetMinMaxData(from, to, ValueType::Locus, smallest, false);
    // For x from -3 to 2 and y from -1 to 1 the magnitude is 3. Both searches are needed because
    // the farthest point may lie on the negative side.
    packet.magnitude = std::max({std::abs(largest.x), std::abs(smallest.x), std::abs(largest.y), std::abs(smallest.y)});
    packet.time = largest.time;
}

}  // namespace

/// Calls `read(signal, isSecond)` for the two components of a vector or locus until both have succeeded. A dependent
/// that carries the component `stop` ends the walk.
template <class Read>
bool CSignalData::ReadComponents(ValueType type, std::optional<ValueComponent> stop, Read read) const {
    const ValueComponent first = type == ValueType::Vector ? ValueComponent::Magnitude : ValueComponent::LocusX;
    const ValueComponent second = type == ValueType::Vector ? ValueComponent::Angle : ValueComponent::LocusY;
    bool hasFirst = false;
    bool hasSecond = false;
    for (const CSignalID& id : m_dependents) {
        if (!id.IsValid())
            continue;
        // An empty `stop` equals no component, so the walk then covers the whole list. Otherwise
        // the order of the dependents matters: the mark ends the walk only if it stands before the
        // component that would complete the pair.
        if (id.component == stop)
            return false;
        if (id.component != first && id.component != second)
            continue;
        const bool isSecond = id.component == second;
        // A component that the record lacks counts as not read. If a component is listed twice
        // before the pair is complete, the later result replaces the earlier one.
        CSignalData* signal = m_record->GetSignal(id);
        (isSecond ? hasSecond : hasFirst) = signal && read(*signal, isSecond);
        if (hasFirst && hasSecond)
            return true;
    }
    return false;
}

/// Fills a packet of the own type with the numbers that `read(signal, value, isAngle)` takes from this signal or from
/// its components.
template <class Read>
bool CSignalData::ReadValue(CPacketData& packet, bool iterating, Read read) const {
    const ValueType type = GetValueType();
    // Only an iteration stops at the marking components; a read at a given time passes over them.
    const auto stopAt = [&](ValueComponent component) { return iterating ? std::optional(component) : std::nullopt; };
    if (double* value = AnalogField(type, packet))
        return read(*this, *value, false);

    if (auto* binary = dynamic_cast<CPacketBinary*>(&packet); binary && type == ValueType::Binary) {
        // Read as a double and then narrowed to the 16-bit state. It starts at 0 so that a read
        // that fails without writing still leaves a defined state.
        double value = 0;
        const bool found = read(*this, value, false);
        binary->state = Saturate<std::int16_t>(value);
        return found;
    }
    if (auto* vector = dynamic_cast<CPacketVector*>(&packet); vector && type == ValueType::Vector) {
        // The record gets the chance to calculate this signal before its components are read. The
        // result is not checked, because the reads of the components decide the answer.
        EnsureCalculated();
        return ReadComponents(type, stopAt(ValueComponent::VectorBounds), [&](const CSignalData& part, bool isAngle) {
            // The angle gets the correction of the record, not the one kept in this signal. A
            // component angle of 30 with a correction of -10 gives 20; the sum is not wrapped
            // here.
            const bool found = read(part, isAngle ? vector->angle : vector->magnitude, isAngle);
            if (isAngle)
                vector->angle += m_record->GetCorrectionAngle();
            return found;
        });
    }
    if (auto* locus = dynamic_cast<CPacketLocus*>(&packet); locus && type == ValueType::Locus) {
        EnsureCalculated();
        // Both axes are read as plain numbers, so the angle flag stays false for them.
        return ReadComponents(
            type, stopAt(ValueComponent::LocusWithoutExtremes),
            [&](const CSignalData& part, bool isY) { return read(part, isY ? locus->y : locus->x, false); });
    }
    // A packet whose class does not fit the type also ends up here and gets false.
    if (type == ValueType::State)
        GetState(packet);
    return false;
}

bool CSignalData::GetData(double time, ValueType type, CPacketData& packet) const {
    if (type != GetValueType()) {
        const CSignalData* reference = GetReferencedSignal(type);
        return reference && reference->GetData(time, type, packet);
    }
    if (!IsStored(type))
        return m_record->GetExternData(time, GetSignalID(), packet);
    // For a polygon the time carries the index of the point: 3.0 reads the fourth one.
    if (type == ValueType::Polygon)
        return GetPolygonPoint(Saturate(time), packet);
    return ReadValue(packet, false, [&](const CSignalData& signal, double& value, bool isAngle) {
        return signal.GetSignalData(time, value, isAngle);
    });
}

bool CSignalData::GetNextData(double& time, ValueType type, CPacketData& packet, bool first) const {
    if (type != GetValueType()) {
        const CSignalData* reference = GetReferencedSignal(type);
        return reference && reference->GetNextData(time, type, packet, first);
    }
    if (!IsStored(type))
        return m_record->GetNextExternData(time, GetSignalID(), packet, first);
    if (type == ValueType::Polygon)
        return GetPolygonPoint(NextIndex(false), packet);
    // Each component keeps its own position, so the parts of a vector or locus advance side by
    // side. Both reads are given the same time variable.
    return ReadValue(packet, true, [&](const CSignalData& signal, double& value, bool) {
        return signal.GetNextSignalData(time, value, first);
    });
}

bool CSignalData::SetData(double time, ValueType type, const CPacketData& packet) {
    // Writing does not follow references, unlike reading. A vector or locus is refused further
    // down, as ScalarOf finds no number for it; its components have to be written one by one.
    if (type != GetValueType())
        return false;
    if (type == ValueType::Polygon)
        return SetPolygonPoint(Saturate(time), packet);
    if (const auto* state = dynamic_cast<const CPacketState*>(&packet); state && type == ValueType::State) {
        SetState(*state);
        // The text serves as the path too, besides becoming the channel name in SetState.
        m_path = CPathString::FromLevel(state->text);
        return true;
    }
    const auto value = ScalarOf(type, packet);
    return value && SetSignalData(time, *value);
}

bool CSignalData::SetNextData(ValueType type, const CPacketData& packet, bool first) {
    if (type != GetValueType())
        return false;
    if (type == ValueType::Polygon)
        return SetPolygonPoint(NextIndex(false), packet);
    // False does not mean that nothing was written here: the state has been taken over, but the
    // path, unlike in SetData, stays as it was.
    if (const auto* state = dynamic_cast<const CPacketState*>(&packet); state && type == ValueType::State) {
        SetState(*state);
        return false;
    }
    const auto value = ScalarOf(type, packet);
    return value && SetNextSignalData(*value, first);
}

bool CSignalData::GetMinMaxData(double from, double to, ValueType type, CPacketData& packet, bool max) const {
    if (type != GetValueType()) {
        const CSignalData* reference = GetReferencedSignal(type);
        return reference && reference->GetMinMaxData(from, to, type, packet, max);
    }
    if (!IsStored(type))
        return m_record->GetMinMaxExternData(from, to, GetSignalID(), packet, max);
    // The time of the extreme goes into the packet itself, next to the value.
    if (double* value = AnalogField(type, packet))
        return GetMinMaxSignalData(from, to, *value, packet.time, max);
    if (auto* vector = dynamic_cast<CPacketVector*>(&packet); vector && type == ValueType::Vector)
        return GetVectorExtreme(from, to, *vector, max);
    if (auto* locus = dynamic_cast<CPacketLocus*>(&packet); locus && type == ValueType::Locus)
        return GetLocusExtreme(from, to, *locus, max);
    // Binary and state signals have no extreme and give false.
    return type == ValueType::Polygon && GetPolygonExtreme(packet, max);
}

bool CSignalData::GetLocalMinMaxData(double time, ValueType type, CPacketData& packet, bool max) const {
    if (type != GetValueType()) {
        const CSignalData* reference = GetReferencedSignal(type);
        return reference && reference->GetLocalMinMaxData(time, type, packet, max);
    }
    // Only analog packets are served. The other types give false without a question to the
    // record's hooks.
    double* value = AnalogField(type, packet);
    if (!value)
        return false;
    const Sample extreme = GetLocalMinMaxSignalData(time, max);
    *value = extreme.value;
    packet.time = extreme.time;
    return true;
}

bool CSignalData::GetDataPointer(CPacketPointer& packet) {
    // The caller may fill the arrays through the pointers without any setter noticing, so the
    // cached extremes are dropped in advance. Fetch the pointers again before a later filling, or
    // extremes found in between would remain.
    m_extremes.reset();
    if (auto* vector = dynamic_cast<CPacketVectorPointer*>(&packet))
        return GetComponentPointers(ValueType::Vector, *vector);
    if (auto* locus = dynamic_cast<CPacketLocusPointer*>(&packet))
        return GetComponentPointers(ValueType::Locus, *locus);
    if (auto* polygon = dynamic_cast<CPacketPolygonPointer*>(&packet))
        return GetComponentPointers(ValueType::Polygon, *polygon);
    // The record's times serve its other signals without own times as well, so a change through
    // this pointer moves their samples too.
    packet.times = m_useOwnTimes ? &m_ownTimes : &m_record->GetHeader().m_SampleTimes;
    packet.values = &m_values;
    return true;
}

bool CSignalData::GetComponentPointers(ValueType type, CPacketPairPointer& packet) {
    if (!CheckVType(type))
        return false;
    // Cleared first, so that a component that is not found leaves null rather than an old pointer.
    packet.first = nullptr;
    packet.second = nullptr;
    if (type != GetValueType()) {
        CSignalData* reference = GetReferencedSignal(type);
        // GetDataPointer chooses by the class of the packet, which brings the call back to this
        // method on the referenced signal.
        return reference && reference->GetDataPointer(packet);
    }
    // A polygon has no components: its x values lie in the own times and its y values in the
    // values.
    if (type == ValueType::Polygon) {
        packet.first = &m_ownTimes;
        packet.second = &m_values;
        return true;
    }
    return ReadComponents(type, std::nullopt, [&](CSignalData& part, bool isSecond) {
        // A plain packet makes the component hand out its own arrays. The times in the result are
        // those of the component read last, so both are expected to share them.
        CPacketPointer arrays;
        part.GetDataPointer(arrays);
        packet.times = arrays.times;
        (isSecond ? packet.second : packet.first) = arrays.values;
        return true;
    });
}

bool CSignalData::GetVectorExtreme(double from, double to, CPacketVector& packet, bool max) const {
    EnsureCalculated();
    // Whichever of the two stands first in the list decides: a magnitude is searched directly,
    // while bounds refer to a locus whose extent stands in for the magnitude.
    const auto id = std::ranges::find_if(m_dependents, [](const CSignalID& dependent) {
        return dependent.IsValid() && (dependent.component == ValueComponent::Magnitude ||
                                       dependent.component == ValueComponent::VectorBounds);
    });
    const CSignalData* part = id != m_dependents.end() ? m_record->GetSignal(*id) : nullptr;
    if (!part)
        return false;
    // The order matters: the search sets the packet's time, and the angle is then read at that
    // time. If the magnitude peaks at 0.2, the angle is the one at 0.2.
    if (id->component == ValueComponent::Magnitude)
        return part->GetMinMaxSignalData(from, to, packet.magnitude, packet.time, max) && GetAngleAtExtreme(packet);

    // An extent has no direction, so the angle stays 0. Reversed limits leave both numbers at 0;
    // equal ones are let through.
    packet.magnitude = 0;
    packet.angle = 0;
    if (to < from)
        return false;
    GetExtentOfLocus(*part, from, to, packet);
    return true;
}

bool CSignalData::GetAngleAtExtreme(CPacketVector& packet) const {
    const auto id = std::ranges::find(m_dependents, ValueComponent::Angle, &CSignalID::component);
    const CSignalData* part = id != m_dependents.end() ? m_record->GetSignal(*id) : nullptr;
    if (!part)
        return false;
    // Read as an angle and corrected by the record's angle, to match what ReadValue gives for the
    // same time.
    part->GetSignalData(packet.time, packet.angle, true);
    packet.angle += m_record->GetCorrectionAngle();
    return true;
}

bool CSignalData::GetLocusExtreme(double from, double to, CPacketLocus& packet, bool max) const {
    EnsureCalculated();
    // Each axis is searched on its own, so the result need not be a point of the curve: (1, 5) and
    // (4, 2) have the maximum (4, 5). Both searches write the same time field, and the later one
    // stays.
    const auto read = [&](const CSignalData& part, bool isY) {
        return part.GetMinMaxSignalData(from, to, isY ? packet.y : packet.x, packet.time, max);
    };
    if (ReadComponents(ValueType::Locus, ValueComponent::LocusWithoutExtremes, read))
        return true;
    // With this mark among the dependents the packet gets zeros along with the false, not the
    // half-filled numbers of a walk that was cut short.
    if (std::ranges::count(m_dependents, ValueComponent::LocusWithoutExtremes, &CSignalID::component) > 0)
        packet.x = packet.y = 0;
    return false;
}

void CSignalData::GetState(CPacketData& packet) const {
    auto* state = dynamic_cast<CPacketState*>(&packet);
    // Without an own time there is no stored state, and the packet stays untouched.
    if (!state || m_ownTimes.empty())
        return;
    // A state signal keeps its value as the first own time, its text as the channel name and its
    // state in the graphic description. SetState writes the same three places, so change both
    // together.
    state->value = m_ownTimes.front();
    state->text = m_channel.GetChannelName();
    state->state = m_graphic.style4;
}

void CSignalData::SetState(const CPacketState& packet) {
    m_ownTimes = {packet.value};
    m_channel.SetChannelName(packet.text);
    m_graphic.style4 = packet.state;
}

bool CSignalData::GetPolygonPoint(int index, CPacketData& packet) const {
    auto* point = dynamic_cast<CPacketPolygon*>(&packet);
    if (!point)
        return false;
    // Set before the range check, so even a read outside the polygon moves the iteration.
    m_currentIndex = index;
    // The two arrays may differ in length, so the index has to fit both.
    if (!IsValidIndex(m_ownTimes, index) || !IsValidIndex(m_values, index))
        return false;
    point->x = m_ownTimes[index];
    point->y = m_values[index];
    return true;
}

bool CSignalData::SetPolygonPoint(int index, const CPacketData& packet) {
    const auto* point = dynamic_cast<const CPacketPolygon*>(&packet);
    if (!point)
        return false;
    m_currentIndex = index;
    if (index < 0)
        return false;
    // Widened before 1 is added, so that the largest int cannot overflow. Writing index 4 to a
    // polygon of two points makes five, with points 2 and 3 at (0, 0); arrays that are already
    // longer keep their length.
    const std::size_t count = static_cast<std::size_t>(index) + 1;
    m_ownTimes.resize(std::max(m_ownTimes.size(), count));
    m_values.resize(std::max(m_values.size(), count));
    m_ownTimes[index] = point->x;
    m_values[index] = point->y;
    m_extremes.reset();
    return true;
}

bool CSignalData::GetPolygonExtreme(CPacketData& packet, bool max) const {
    auto* point = dynamic_cast<CPacketPolygon*>(&packet);
    // Only points that have both coordinates count. The test for 0 is needed because the minimum
    // or maximum of an empty range is undefined.
    const std::size_t count = std::min(m_ownTimes.size(), m_values.size());
    if (!point || count == 0)
        return false;
    // Taken per axis over the whole polygon, so x and y may come from different points.
    const auto extremeOf = [&](std::span<const double> numbers) {
        return max ? std::ranges::max(numbers.first(count)) : std::ranges::min(numbers.first(count));
    };
    point->x = extremeOf(m_ownTimes);
    point->y = extremeOf(m_values);
    return true;
}

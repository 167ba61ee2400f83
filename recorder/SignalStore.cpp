/*
 * Keeps the signals in the order they were added, their samples in the order of arrival, and one
 * time range over all points. AddData feeds samples in; Groups and DistinctTimes compute their
 * results afresh from the signals on each call. Groups returns pointers into the store, which are
 * valid until the signal is removed.
 */
#include "recorder/SignalStore.h"

#include <cmath>
#include <map>

KVLSignal* CSignalStore::Find(int id) const {
    // Compares as int, so an id beyond the range of short matches nothing instead of wrapping onto
    // a signal.
    const auto signal = std::ranges::find(m_signals, id, &KVLSignal::id);
    return signal != m_signals.end() ? signal->get() : nullptr;
}

void CSignalStore::AddSignal(short id, std::string_view name, std::string_view group, short type) {
    m_signals.push_back(
        std::make_unique<KVLSignal>(KVLSignal{id, type, std::string(name), std::string(group), {}, {}}));
}

void CSignalStore::RemoveSignal(short id) {
    std::erase_if(m_signals, [id](const auto& signal) { return signal->id == id; });
}

void CSignalStore::AddData(short id, double time, double value) {
    if (!std::isfinite(time))
        return;
    if (KVLSignal* signal = Find(id)) {
        // The times count, so a failure between the two leaves no time without its value.
        signal->values.resize(signal->times.size());
        signal->values.push_back(value);
        signal->times.push_back(time);
    }
    m_range = m_range ? std::pair(std::min(GetXMin(), time), std::max(GetXMax(), time)) : std::pair(time, time);
}

void CSignalStore::RemoveSamples() {
    for (const auto& signal : m_signals) {
        signal->times.clear();
        signal->values.clear();
    }
    m_range.reset();
}

bool CSignalStore::HasSamples() const {
    return std::ranges::any_of(m_signals, [](const auto& signal) { return !signal->times.empty(); });
}

std::vector<SignalGroup> CSignalStore::Groups() const {
    std::vector<SignalGroup> groups;
    // The keys borrow the group names from the signals, which outlive this map.
    std::map<std::pair<std::string_view, short>, std::size_t> indexes;
    for (const auto& signal : m_signals) {
        const auto [entry, isNew] = indexes.try_emplace({signal->group, signal->type}, groups.size());
        if (isNew)
            groups.emplace_back();
        groups[entry->second].push_back(signal.get());
    }
    return groups;
}

std::vector<double> CSignalStore::DistinctTimes() const {
    std::vector<double> times;
    for (const auto& signal : m_signals) {
        const auto added = times.insert(times.end(), signal->times.begin(), signal->times.end());
        // The merge needs both halves sorted. The times of the earlier signals already are, so 1,
        // 4 merged with 2.5, 4 gives 1, 2.5, 4, 4, and the erase drops the second 4.
        if (!std::is_sorted(added, times.end()))
            std::sort(added, times.end());
        std::inplace_merge(times.begin(), added, times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
    }
    return times;
}

/*
 * Holds the signals that each diagram shows, together with one index for the module that leads
 * from a signal to the lists showing it. Each change to a list's entries updates the index too;
 * Contains and RemoveEverywhere rely on the two agreeing. The mutex guards the index alone, not
 * the entries of a list.
 */
#include "chart/diagram/ShownSignals.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace {

/// Which lists of the module show which signal. Charts on different threads share it, though never a signal.
class CViewers {
public:
    void Add(const CQZSignal* signal, CShownSignals* list) {
        const std::lock_guard lock(m_mutex);
        m_lists[signal].insert(list);
    }

    void Remove(const CQZSignal* signal, CShownSignals* list) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_lists.find(signal);
        // The key goes with its last list, or the map would go on collecting signals that nobody
        // shows.
        if (found != m_lists.end() && found->second.erase(list) != 0 && found->second.empty())
            m_lists.erase(found);
    }

    bool Contains(const CQZSignal* signal, const CShownSignals* list) const {
        const std::lock_guard lock(m_mutex);
        const auto found = m_lists.find(signal);
        return found != m_lists.end() && found->second.contains(list);
    }

    // Returns a copy, so the caller can change the lists after the lock is released. A list that
    // shows several of the signals appears once.
    std::set<CShownSignals*> ListsShowing(const SignalSet& signals) const {
        const std::lock_guard lock(m_mutex);
        std::set<CShownSignals*> lists;
        for (const CQZSignal* signal : signals) {
            if (const auto found = m_lists.find(signal); found != m_lists.end())
                lists.insert(found->second.begin(), found->second.end());
        }
        return lists;
    }

private:
    mutable std::mutex m_mutex;
    // The transparent comparison lets Contains search with a pointer to a const list.
    std::map<const CQZSignal*, std::set<CShownSignals*, std::less<>>> m_lists;
};

CViewers& Viewers() {
    // Built on first use, and so ready for any list, however early that is constructed.
    static CViewers viewers;
    return viewers;
}

}  // namespace

bool CShownSignals::Contains(const CQZSignal& signal) const {
    return Viewers().Contains(&signal, this);
}

void CShownSignals::Append(CQZSignal& signal) {
    if (Contains(signal))
        return;
    m_entries.push_back({&signal});
    Viewers().Add(&signal, this);
}

void CShownSignals::Replace(const CQZSignal& shown, CQZSignal& replacement) {
    Viewers().Add(&replacement, this);
    Viewers().Remove(&shown, this);
    // The signal must be in the list, because the result of the search is dereferenced unchecked.
    ShownSignal& entry = *std::ranges::find(m_entries, &shown, &ShownSignal::signal);
    entry.signal = &replacement;
    // The columns belong to the old curve. Selection, legend place and cursor points pass to the
    // replacement.
    entry.drawnColumns = nullptr;
}

void CShownSignals::Remove(const SignalSet& signals) {
    std::erase_if(m_entries, [&](const ShownSignal& entry) {
        if (!signals.contains(entry.signal))
            return false;
        Viewers().Remove(entry.signal, this);
        return true;
    });
}

void CShownSignals::Clear() {
    // The destructor comes through here as well, so the index never keeps a pointer to a list that
    // is gone.
    for (const ShownSignal& entry : m_entries)
        Viewers().Remove(entry.signal, this);
    m_entries.clear();
}

void CShownSignals::RemoveEverywhere(const SignalSet& signals) {
    // Loops over the copy: each Remove locks the index again, which would deadlock if the lock
    // were still held.
    for (CShownSignals* list : Viewers().ListsShowing(signals))
        list->Remove(signals);
}

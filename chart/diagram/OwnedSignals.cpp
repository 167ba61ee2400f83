/*
 * Creates, deletes, stores and loads the signals of one owner. Resize, Load and the destructor
 * delete through Delete, so that diagrams let go of a signal before it is destroyed.
 */
#include "chart/diagram/OwnedSignals.h"

#include <algorithm>

namespace {

/// Less than the oldest record takes.
constexpr std::size_t kMinSignalBytes = 64;

}  // namespace

CQZSignal& COwnedSignals::Add() {
    return *m_signals.emplace_back(MakeOwned<CQZSignal>(&m_owner));
}

void COwnedSignals::Resize(int count) {
    SignalSet surplus;
    for (int index = count; index < Count(); ++index)
        surplus.insert(Get(index));
    Delete(surplus);
    while (Count() < count)
        Add();
}

bool COwnedSignals::Delete(const SignalSet& signals) {
    // Signals in the set that belong to another owner are left out, and stay shown.
    SignalSet owned;
    for (const Owned<CQZSignal>& signal : m_signals) {
        if (signals.contains(signal.get()))
            owned.insert(signal.get());
    }
    // Has to come before the erase, which destroys the signals while diagrams would still point to
    // them.
    CShownSignals::RemoveEverywhere(owned);
    return std::erase_if(m_signals, [&](const Owned<CQZSignal>& signal) { return owned.contains(signal.get()); }) != 0;
}

void COwnedSignals::Store(CArchive& archive) const {
    archive.WriteCount(m_signals.size());
    for (const Owned<CQZSignal>& signal : m_signals)
        archive << std::as_const(*signal);
}

void COwnedSignals::Load(CArchive& archive) {
    Resize(0);
    for (int count = archive.ReadCount(kMinSignalBytes); count > 0; --count)
        archive >> Add();
}

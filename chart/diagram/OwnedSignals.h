#pragma once

#include <span>
#include <vector>

#include "chart/diagram/ShownSignals.h"
#include "chart/objects/signal/QZSignal.h"

/// The signals that a diagram or a control owns. Deleting one removes it from every diagram that shows it.
class COwnedSignals {
public:
    explicit COwnedSignals(IChartOwner& owner) : m_owner(owner) {}
    COwnedSignals(const COwnedSignals&) = delete;
    COwnedSignals& operator=(const COwnedSignals&) = delete;
    ~COwnedSignals() { Resize(0); }

    std::span<const Owned<CQZSignal>> Entries() const { return m_signals; }
    int Count() const { return CountOf(m_signals); }
    /// Null for a bad index.
    CQZSignal* Get(int index) const { return IsValidIndex(m_signals, index) ? m_signals[index].get() : nullptr; }

    CQZSignal& Add();
    /// Adds new signals or deletes the last ones. The count must not be negative.
    void Resize(int count);
    /// Deletes those of the signals that are owned here; true when there was one.
    bool Delete(const SignalSet& signals);

    /// The count and the signals.
    void Store(CArchive& archive) const;
    /// Replaces the signals.
    void Load(CArchive& archive);

private:
    IChartOwner& m_owner;
    std::vector<Owned<CQZSignal>> m_signals;
};

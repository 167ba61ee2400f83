#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A sequence in blocks: appending costs a constant and moves nothing.
template <class T>
using CBlockArray = std::deque<T>;

struct KVLSignal {
    static constexpr short kAnalog = 1;

    short id = 0;
    short type = 0;  ///< Any but kAnalog is binary.
    std::string name = "<leer>";
    std::string group;
    CBlockArray<double> times;  ///< In the order in which they were added; all finite.
    CBlockArray<double> values;
};

/// The signals of one group name and type, which share a diagram.
using SignalGroup = std::vector<const KVLSignal*>;

/// What a page has recorded.
class CSignalStore {
public:
    const CBlockArray<std::unique_ptr<KVLSignal>>& Signals() const { return m_signals; }
    /// The first with that id; null when there is none.
    KVLSignal* Find(int id) const;

    /// Ids need not be unique.
    void AddSignal(short id, std::string_view name, std::string_view group, short type);
    /// Every one with that id.
    void RemoveSignal(short id);

    /// The time widens the range even when no signal has the id. One that is not finite is ignored.
    void AddData(short id, double time, double value);
    /// Keeps the signals.
    void RemoveSamples();
    bool HasSamples() const;

    /// Both are 0 before the first point.
    double GetXMin() const { return m_range ? m_range->first : 0; }
    double GetXMax() const { return m_range ? m_range->second : 0; }

    /// In the order of their first signals.
    std::vector<SignalGroup> Groups() const;
    /// Ascending, each once.
    std::vector<double> DistinctTimes() const;

private:
    CBlockArray<std::unique_ptr<KVLSignal>> m_signals;
    std::optional<std::pair<double, double>> m_range;
};

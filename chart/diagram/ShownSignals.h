#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "platform/base/Geometry.h"

class CQZSignal;
struct DrawnColumns;

using SignalSet = std::unordered_set<const CQZSignal*>;

constexpr int kCursorCount = 2;
constexpr CPoint kNoLegendCell = {-1, -1};

/// A signal in a diagram, with what the diagram remembers of it.
struct ShownSignal {
    CQZSignal* signal = nullptr;  ///< Never null, and changed only by CShownSignals.
    bool selected = false;

    // Written by the drawing.
    CRect legendRect = {};
    CPoint legendCell = kNoLegendCell;                                  ///< Column and row.
    std::array<std::optional<CPoint>, kCursorCount> cursorPoints = {};  ///< Where each cursor last marked the signal.
    std::shared_ptr<const DrawnColumns> drawnColumns =
        nullptr;  ///< Of the last whole picture on the screen, if it compressed.
};

/// The signals that one diagram shows, each once. They may belong to any diagram or control of the module, and leave
/// the list when their COwnedSignals deletes them.
class CShownSignals {
public:
    CShownSignals() = default;
    CShownSignals(const CShownSignals&) = delete;
    CShownSignals& operator=(const CShownSignals&) = delete;
    ~CShownSignals() { Clear(); }

    std::span<ShownSignal> Entries() { return m_entries; }
    std::span<const ShownSignal> Entries() const { return m_entries; }
    bool Contains(const CQZSignal& signal) const;

    /// Does nothing when the signal is shown already.
    void Append(CQZSignal& signal);
    /// Puts a signal that is not shown yet in the place of one that is.
    void Replace(const CQZSignal& shown, CQZSignal& replacement);
    void Remove(const SignalSet& signals);
    void Clear();

    /// Visits only the lists that show one of the signals.
    static void RemoveEverywhere(const SignalSet& signals);

private:
    std::vector<ShownSignal> m_entries;
};

#pragma once

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "platform/base/Numeric.h"

/// The rows or the columns of a grid: their sizes, and which of them are in view. Scrolling goes by whole items.
class CGridAxis {
public:
    struct Span {
        int index;
        int begin;
        int end;
    };

    int Count() const { return CountOf(m_sizes); }
    int FixedCount() const { return std::min(m_fixedCount, Count()); }
    void SetCount(int count) { m_sizes.resize(count, m_defaultSize); }
    void SetFixedCount(int count) { m_fixedCount = std::max(count, 0); }

    int SizeOf(int index) const { return IsValidIndex(m_sizes, index) ? m_sizes[index] : 0; }
    void SetSize(int index, int size) {
        if (IsValidIndex(m_sizes, index))
            m_sizes[index] = std::max(size, 1);
    }
    /// For the items that there are, and those to come.
    void SetAllSizes(int size) { std::ranges::fill(m_sizes, m_defaultSize = size); }
    int TotalSize() const { return Saturate(std::accumulate(m_sizes.begin(), m_sizes.end(), std::int64_t{0})); }

    /// The number of items that are scrolled out of view.
    int Position() const { return m_position; }
    /// The position that brings the last item fully into `room`.
    int LastPosition(int room) const { return PositionEndingWith(Count() - 1, room); }
    void ScrollTo(int position, int room) { m_position = std::clamp(position, 0, LastPosition(room)); }
    void ScrollIntoView(int index, int room) {
        if (index >= FixedCount() && index < Count())
            m_position = std::clamp(m_position, PositionEndingWith(index, room), index - FixedCount());
    }

    /// The items that lie in `room` at least in part, the fixed ones first.
    std::vector<Span> Visible(int room) const {
        std::vector<Span> spans;
        for (int slot = 0, begin = 0; begin < room; ++slot) {
            const int index = slot < FixedCount() ? slot : slot + m_position;
            if (index >= Count())
                break;
            spans.push_back({index, begin, begin + m_sizes[index]});
            begin = spans.back().end;
        }
        return spans;
    }

    std::optional<Span> FindVisible(int room, const auto& matches) const {
        const std::vector<Span> spans = Visible(room);
        const auto span = std::ranges::find_if(spans, matches);
        return span != spans.end() ? std::optional(*span) : std::nullopt;
    }

private:
    int PositionEndingWith(int last, int room) const {
        if (last < FixedCount())
            return 0;
        room -= std::accumulate(m_sizes.begin(), m_sizes.begin() + FixedCount(), m_sizes[last]);
        int first = last;
        for (; first > FixedCount() && m_sizes[first - 1] <= room; --first)
            room -= m_sizes[first - 1];
        return first - FixedCount();
    }

    std::vector<int> m_sizes;
    int m_defaultSize = 1;
    int m_fixedCount = 0;
    int m_position = 0;
};

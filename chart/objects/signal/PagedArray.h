#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "platform/base/Numeric.h"

/// A sequence of doubles in blocks of bounded size: a change moves the elements of a block or two at most, and a long
/// record needs no long stretch of free addresses. Indexes and counts must be valid.
class CPagedArray {
public:
    int Size() const { return m_size; }

    /// Constant time near the last access, else logarithmic.
    double operator[](int index) const {
        const CPagedBlock& block = m_blocks[FindBlock(index)];
        return block.values[index - block.first];
    }

    /// Hands the elements from `first` up to `end` to `visit`, as spans that lie side by side in memory.
    template <class Visit>
    void ForEachRun(int first, int end, Visit visit) const {
        while (first < end) {
            const std::span<const double> run = RunAt(first, end);
            visit(run);
            first += CountOf(run);
        }
    }

    void SetAt(int index, double value);
    /// Overwrites from the index on and grows the array where needed.
    void Write(int index, std::span<const double> values);
    void Append(std::span<const double> values);
    void InsertAt(int index, std::span<const double> values);
    void RemoveAt(int index, int count);
    /// New elements are 0.
    void SetSize(int size);

    std::vector<double> ToVector() const;

private:
    static constexpr int kBlockSize = 4096;

    struct CPagedBlock {
        int first = 0;               ///< The index of its first element in the whole array.
        std::vector<double> values;  ///< Never empty.

        int End() const { return first + static_cast<int>(values.size()); }
    };

    std::size_t FindBlock(int index) const {
        if (m_cursor >= m_blocks.size() || index < m_blocks[m_cursor].first || index >= m_blocks[m_cursor].End())
            m_cursor = SearchBlock(index);
        return m_cursor;
    }
    std::size_t SearchBlock(int index) const;
    std::span<const double> RunAt(int index, int end) const;
    template <class Fill>
    void Grow(int count, Fill fill);
    void Renumber(std::size_t fromBlock);

    std::vector<CPagedBlock> m_blocks;
    int m_size = 0;
    mutable std::size_t m_cursor = 0;  ///< The block of the last access.
};

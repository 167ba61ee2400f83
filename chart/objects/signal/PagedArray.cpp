/*
 * Keeps the blocks gapless and numbered while values are read, overwritten, appended, inserted and
 * removed. Growth at the end goes through Grow, which fills the last block before it opens
 * another. Insertions and removals inside the array change the blocks first and then call
 * Renumber, which restores the start indexes and the total size; until then, FindBlock cannot be
 * relied on. FindBlock checks the remembered block against its bounds, so these changes need not
 * reset the cursor.
 */
#include "chart/objects/signal/PagedArray.h"

#include <iterator>

std::size_t CPagedArray::SearchBlock(int index) const {
    // The last block that starts at or before the index: with starts 0, 4096 and 8192, index 5000
    // gives upper_bound 2 and thus block 1.
    return std::ranges::upper_bound(m_blocks, index, {}, &CPagedBlock::first) - m_blocks.begin() - 1;
}

/// Calls `fill` with each block that is to grow, and by how much.
template <class Fill>
void CPagedArray::Grow(int count, Fill fill) {
    while (count > 0) {
        if (m_blocks.empty() || CountOf(m_blocks.back().values) == kBlockSize) {
            CPagedBlock block = {m_size, {}};
            // The first block reserves only what is asked for, which keeps short arrays small;
            // later blocks reserve their full size at once.
            block.values.reserve(m_blocks.empty() ? std::min(count, kBlockSize) : kBlockSize);
            m_blocks.push_back(std::move(block));
        }
        std::vector<double>& values = m_blocks.back().values;
        const int added = std::min(count, kBlockSize - CountOf(values));
        fill(values, added);
        m_size += added;
        count -= added;
    }
}

void CPagedArray::Renumber(std::size_t fromBlock) {
    for (std::size_t i = fromBlock; i < m_blocks.size(); ++i)
        m_blocks[i].first = i == 0 ? 0 : m_blocks[i - 1].End();
    m_size = m_blocks.empty() ? 0 : m_blocks.back().End();
}

std::span<const double> CPagedArray::RunAt(int index, int end) const {
    const CPagedBlock& block = m_blocks[FindBlock(index)];
    return std::span(block.values).subspan(index - block.first, std::min(end, block.End()) - index);
}

void CPagedArray::SetAt(int index, double value) {
    CPagedBlock& block = m_blocks[FindBlock(index)];
    block.values[index - block.first] = value;
}

// With 10 elements, writing 5 values at index 8 overwrites 2 and appends 3, for a size of 13. An
// index behind the end is first reached by padding with zeros.
void CPagedArray::Write(int index, std::span<const double> values) {
    if (index > m_size)
        SetSize(index);
    while (!values.empty() && index < m_size) {
        CPagedBlock& block = m_blocks[FindBlock(index)];
        const int count = std::min(CountOf(values), block.End() - index);
        std::ranges::copy(values.first(count), block.values.begin() + (index - block.first));
        values = values.subspan(count);
        index += count;
    }
    Append(values);
}

void CPagedArray::Append(std::span<const double> values) {
    Grow(CountOf(values), [&](std::vector<double>& block, int count) {
        block.insert(block.end(), values.begin(), values.begin() + count);
        // Grow calls this once per block, so the span must drop what is already stored.
        values = values.subspan(count);
    });
}

void CPagedArray::InsertAt(int index, std::span<const double> values) {
    // The index behind the last element lies in no block, so FindBlock could not place it. This
    // also covers the empty array.
    if (index == m_size)
        return Append(values);

    const std::size_t at = FindBlock(index);
    std::vector<double>& block = m_blocks[at].values;
    const auto position = block.begin() + (index - m_blocks[at].first);
    if (block.size() + values.size() <= kBlockSize) {
        block.insert(position, values.begin(), values.end());
    } else {
        // Half-full pieces, so that further insertions here find room.
        std::vector<double> merged(block.begin(), position);
        merged.insert(merged.end(), values.begin(), values.end());
        merged.insert(merged.end(), position, block.end());
        // The division rounds down and the last piece takes the remainder: 4097 values give pieces
        // of 2048 and 2049.
        std::vector<CPagedBlock> pieces(merged.size() / (kBlockSize / 2));
        auto next = merged.begin();
        for (CPagedBlock& piece : pieces) {
            const auto end = &piece == &pieces.back() ? merged.end() : next + kBlockSize / 2;
            piece.values.assign(next, end);
            next = end;
        }
        m_blocks.insert(m_blocks.begin() + at + 1, std::move_iterator(pieces.begin()),
                        std::move_iterator(pieces.end()));
        m_blocks.erase(m_blocks.begin() + at);
    }
    Renumber(at);
}

void CPagedArray::RemoveAt(int index, int count) {
    if (count == 0)
        return;
    const std::size_t at = FindBlock(index);
    auto block = m_blocks.begin() + at;
    // Only the first block is entered at an offset; the following ones lose elements from their
    // start.
    for (int offset = index - block->first; count > 0; offset = 0, ++block) {
        const int removed = std::min(count, CountOf(block->values) - offset);
        block->values.erase(block->values.begin() + offset, block->values.begin() + offset + removed);
        count -= removed;
    }
    const auto isEmpty = [](const CPagedBlock& touched) { return touched.values.empty(); };
    // Only the blocks from `at` up to `block` were touched, so no other can have become empty.
    // Dropping them keeps the rule that a block holds at least one value.
    m_blocks.erase(std::remove_if(m_blocks.begin() + at, block, isEmpty), block);
    Renumber(at);
}

void CPagedArray::SetSize(int size) {
    if (size < m_size)
        RemoveAt(size, m_size - size);
    else
        Grow(size - m_size, [](std::vector<double>& block, int count) { block.resize(block.size() + count); });
}

std::vector<double> CPagedArray::ToVector() const {
    std::vector<double> values;
    values.reserve(m_size);
    for (const CPagedBlock& block : m_blocks)
        values.insert(values.end(), block.values.begin(), block.values.end());
    return values;
}

#pragma once

#include <vector>

#include "platform/base/Archive.h"

/// Stores the number of items, or loads it and sizes the array. An item takes at least `bytesPerItem` in the archive.
template <class T>
void ExchangeCount(CArchive& archive, std::vector<T>& items, std::size_t bytesPerItem) {
    if (archive.IsLoading())
        items.assign(archive.ReadCount(bytesPerItem), T());
    else
        archive.WriteCount(items.size());
}

/// Stores or loads a count and that many numbers.
template <ArchiveNumber T>
void ExchangeArray(CArchive& archive, std::vector<T>& numbers) {
    ExchangeCount(archive, numbers, sizeof(T));
    for (T& number : numbers)
        archive.Exchange(number);
}

#pragma once

#include <vector>

#include "platform/base/Archive.h"

// A list is stored as its count and its items.

template <class T>
void WriteList(CArchive& archive, const std::vector<T>& items) {
    archive.WriteCount(items.size());
    for (const T& item : items)
        archive << item;
}

/// `bytesPerItem` is the least that an item takes in the archive.
template <class T>
std::vector<T> ReadList(CArchive& archive, std::size_t bytesPerItem = sizeof(T)) {
    std::vector<T> items(archive.ReadCount(bytesPerItem));
    for (T& item : items)
        archive >> item;
    return items;
}

#pragma once

#include <memory>
#include <optional>
#include <span>

#include "chart/objects/Values.h"
#include "chart/objects/signal/PagedArray.h"

/// Samples that stay in the host's memory, as doubles or as floats.
struct ExternalArray {
    std::shared_ptr<const void> keeper;  ///< Keeps the memory alive.
    std::span<const double> doubles;
    std::span<const float> floats;

    int Size() const { return std::max(CountOf(doubles), CountOf(floats)); }
};

/// The X or the Y values of a part. Reading sees the host's array while one is attached; writing goes to its own.
class CSampleColumn {
public:
    CPagedArray& Own() { return m_own; }
    const CPagedArray& Own() const { return m_own; }

    bool IsExternal() const { return m_external.has_value(); }
    void SetExternal(std::optional<ExternalArray> array) { m_external = std::move(array); }

    int Size() const { return m_external ? m_external->Size() : m_own.Size(); }
    double operator[](int index) const {
        if (!m_external)
            return m_own[index];
        return m_external->floats.empty() ? m_external->doubles[index] : m_external->floats[index];
    }

    /// Of the elements from `first` up to `end`.
    ValueRange Range(int first, int end) const;

private:
    CPagedArray m_own;
    std::optional<ExternalArray> m_external;
};

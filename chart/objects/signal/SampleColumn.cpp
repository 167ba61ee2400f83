#include "chart/objects/signal/SampleColumn.h"

#include <cmath>

namespace {

/// Four ranges side by side, so that no comparison waits for the one before. Infinities are let in, and the rare
/// range that ends in one is found again without them.
template <class Number>
ValueRange RangeOf(std::span<const Number> values) {
    ValueRange a, b, c, d;
    const Number* next = values.data();
    const Number* const end = next + values.size();
    for (; end - next >= 4; next += 4) {
        a.IncludeAny(next[0]);
        b.IncludeAny(next[1]);
        c.IncludeAny(next[2]);
        d.IncludeAny(next[3]);
    }
    for (; next != end; ++next)
        a.IncludeAny(*next);
    a.Include(b);
    c.Include(d);
    a.Include(c);
    if (!a.IsEmpty() && std::isfinite(a.min) && std::isfinite(a.max))
        return a;
    ValueRange finite;
    for (const Number value : values)
        finite.Include(value);
    return finite;
}

}  // namespace

ValueRange CSampleColumn::Range(int first, int end) const {
    if (first >= end)
        return {};
    if (m_external) {
        return m_external->floats.empty() ? RangeOf(m_external->doubles.subspan(first, end - first))
                                          : RangeOf(m_external->floats.subspan(first, end - first));
    }
    ValueRange range;
    m_own.ForEachRun(first, end, [&](std::span<const double> run) { range.Include(RangeOf(run)); });
    return range;
}

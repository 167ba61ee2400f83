#include "chart/objects/signal/SampleColumn.h"

namespace {

/// Four ranges side by side, so that no comparison waits for the one before.
template <class Number>
ValueRange RangeOf(std::span<const Number> values) {
    ValueRange a, b, c, d;
    const Number* next = values.data();
    const Number* const end = next + values.size();
    for (; end - next >= 4; next += 4) {
        a.Include(next[0]);
        b.Include(next[1]);
        c.Include(next[2]);
        d.Include(next[3]);
    }
    for (; next != end; ++next)
        a.Include(*next);
    a.Include(b);
    c.Include(d);
    a.Include(c);
    return a;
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

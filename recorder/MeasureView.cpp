/*
 * Lays the recorded samples out as a grid. BuildTable takes the distinct times from the store
 * once, sizes the grid by them and hands the same list to FillRow for each signal. As that list
 * holds the times of all signals, the search in FillRow ends on an equal entry.
 */
#include "recorder/MeasureView.h"

#include "platform/base/ScopedValue.h"
#include "recorder/CellText.h"

void CMeasureView::BuildTable(bool showLatest) {
    CGridCtrl& grid = Grid();
    const std::vector<double> times = m_store.DistinctTimes();
    grid.SetRedraw(false);
    const ScopeExit redraw([&] { grid.SetRedraw(true); });

    grid.SetColumnCount(1);  // Empties the cells.
    grid.SetRowCount(CountOf(m_store.Signals()) + 1);
    grid.SetColumnCount(CountOf(times) + 1);
    grid.SetFocusCell(1, 1);

    grid.SetItemText(0, 0, "Name");
    for (int index = 0; index < CountOf(times); ++index)
        grid.SetItemText(0, index + 1, TimeCell(times[index] - m_store.GetXMin()));
    for (int index = 0; index < CountOf(m_store.Signals()); ++index)
        FillRow(index + 1, *m_store.Signals()[index], times);
    grid.AutoSizeColumn(0);

    if (showLatest) {
        grid.SetRedraw(true);  // The scroll bars take their room first.
        grid.EnsureVisible(1, CountOf(times));
    }
}

void CMeasureView::FillRow(int row, const KVLSignal& signal, const std::vector<double>& columnTimes) {
    Grid().SetItemText(row, 0, signal.name);
    auto column = columnTimes.begin();
    auto value = signal.values.begin();
    for (const double time : signal.times) {
        // Mostly a sample belongs into the next column.
        if (column == columnTimes.end() || *column != time)
            column = std::ranges::lower_bound(columnTimes, time);
        // Stepping first also skips the name column. With columns for 1, 2 and 4, a sample at 4 is
        // found at index 2 and goes to grid column 3.
        ++column;
        Grid().SetItemText(row, static_cast<int>(column - columnTimes.begin()), WholeNumberCell(*value++));
    }
}

#include "viewer/views/MeasureView.h"

#include <cmath>
#include <span>
#include <tuple>

#include "framework/NumberFormat.h"
#include "framework/Units.h"
#include "platform/base/Calendar.h"
#include "platform/base/Text.h"
#include "viewer/ViewerResources.h"
#include "viewer/frame/Application.h"
#include "viewer/views/SignalView.h"

namespace {

constexpr int kFirstCursorRow = 1;
constexpr int kDifferenceRow = 3;
constexpr int kRowCount = 4;

constexpr int kLabelColumn = 0;
constexpr int kTimeColumn = 1;
constexpr int kSignalColumn = 2;
constexpr int kValueColumn = 3;
constexpr int kColumnCount = 4;

constexpr int kTimeDigits = 6;
constexpr int kValueDigits = 5;

/// Beyond it a number is shown in exponent form, as its digits would fill the cell and say nothing more.
constexpr double kLargestFixed = 1e10;
/// A time is shown to the power of ten at or below this share of the record's shortest sample interval.
constexpr double kShareOfInterval = 0.001;

std::string FormatQuantity(double value, int digits, const std::string& unit) {
    const std::string format =
        std::abs(value) >= kLargestFixed ? Printf("%%.%de", digits) : GetFormatString(value, digits, kAnyDecimals);
    return Printf(format.c_str(), value) + " " + unit;
}

/// The shortest step between two consecutive sample times: the interval of the fastest rate of a record with several,
/// and of the closest pair of a record timed by stamps; none without two samples that follow each other.
std::optional<double> ShortestSampleInterval(std::span<const double> times) {
    std::optional<double> shortest;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double step = times[i] - times[i - 1];
        if (step > 0 && std::isfinite(step) && (!shortest || step < *shortest))
            shortest = step;
    }
    return shortest;
}

/// The step to which the table rounds a time: the power of ten at or below a share of the sample interval; 0, which
/// rounds nothing, without one.
double TimeResolution(std::optional<double> sampleInterval) {
    if (!sampleInterval)
        return 0;
    constexpr double kRoundingNoise = 1e-9;  // An interval of 1 ms is a difference of two times, so not quite exact.
    return std::pow(10.0, std::floor(std::log10(*sampleInterval * kShareOfInterval) + kRoundingNoise));
}

/// The nearest multiple of the resolution, so that a time within a small share of a sample from 0 reads 0.
double RoundToResolution(double seconds, double resolution) {
    constexpr double kExactSteps = 0x1p52;  // Beyond them the steps themselves are not exact.
    if (!(resolution > 0) || !(std::abs(seconds / resolution) < kExactSteps))
        return seconds;
    return std::round(seconds / resolution) * resolution + 0.0;  // Not "-0".
}

std::string FormatSeconds(double seconds, double resolution) {
    seconds = RoundToResolution(seconds, resolution);
    std::string prefix;
    const double factor = SetMult(std::abs(seconds), &prefix);
    return FormatQuantity(seconds / factor, kTimeDigits, prefix + "s");
}

std::string FormatCalendarTime(double time) {
    const auto civil = ToLocalTime(Saturate<std::int64_t>(time));
    return civil ? FormatCivilTime(*civil, "%x %X") : "";
}

std::string FormatCalendarSpan(double span) {
    const auto seconds = Saturate<std::int64_t>(std::abs(span));
    const int rest = static_cast<int>(seconds % kSecondsPerDay);
    return (span < 0 ? "-" : "") + std::to_string(seconds / kSecondsPerDay) +
           Printf("d %02d:%02d.%02d", rest / 3600, rest / 60 % 60, rest % 60);
}

bool IsSameChoice(const CMeasureData::Signal& a, const CMeasureData::Signal& b) {
    return a.id == b.id && a.name == b.name && a.unit == b.unit;
}

}  // namespace

/// Once per record: a cursor that is dragged updates the table at every move.
double CMeasureView::GetTimeResolution() {
    const std::vector<double>& times = m_record.GetHeader().m_SampleTimes;
    const std::tuple key = {times.data(), times.size(), times.empty() ? 0.0 : times.front()};
    if (key != m_resolutionKey) {
        m_resolutionKey = key;
        m_timeResolution = TimeResolution(ShortestSampleInterval(times));
    }
    return m_timeResolution;
}

void CMeasureView::SetupGrid() {
    CGridCtrl& grid = Grid();
    grid.SetRowCount(kRowCount);
    grid.SetColumnCount(kColumnCount);
    grid.EnableVerticalScrollBar(false);
    for (int row = 0; row < kRowCount; ++row) {
        grid.SetRowHeight(row, GetSystemMetrics(SM_CYHSCROLL) + 4);
        for (int column = kTimeColumn; column < kColumnCount; ++column) {
            const bool editable = row != kDifferenceRow && column != kValueColumn;
            grid.SetItemFormat(row, column, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            grid.SetItemReadOnly(row, column, !editable);
            if (row >= kFirstCursorRow)
                grid.SetItemBkColour(row, column, editable ? kWhite : GetSysColor(COLOR_MENU));
        }
    }

    grid.SetItemText(0, kTimeColumn, LoadText(TEXT_ID(IDS_GRID_COL_TIME)));
    grid.SetItemText(0, kSignalColumn, LoadText(TEXT_ID(IDS_GRID_COL_SIGNAL)));
    grid.SetItemText(0, kValueColumn, LoadText(TEXT_ID(IDS_GRID_COL_VALUE)));
    for (int cursor = 0; cursor < CMeasureData::kCursorCount; ++cursor)
        grid.SetItemText(kFirstCursorRow + cursor, kLabelColumn,
                         Printf("#%u#Cursor %d", CSignalView::kCursorColors[cursor], cursor + 1));
    grid.SetItemText(kDifferenceRow, kLabelColumn, "C2 - C1");

    FillSignalChoices();
    UpdateGrid();
}

void CMeasureView::OnSize(CSize client) {
    CGridView::OnSize(client);
    FitColumns();
}

void CMeasureView::FitColumns() {
    Grid().AutoSizeColumns();
    Grid().ExpandColumnsToFit();
    m_fittedLengths = LongestTexts();
}

/// For each column, in characters.
std::vector<std::size_t> CMeasureView::LongestTexts() {
    std::vector<std::size_t> lengths(kColumnCount);
    for (int row = kFirstCursorRow; row < kRowCount; ++row) {
        for (int column = 0; column < kColumnCount; ++column)
            lengths[column] = std::max(lengths[column], Grid().GetItemText(row, column).size());
    }
    return lengths;
}

void CMeasureView::UpdateGrid() {
    const CMeasureData& data = m_record.GetMeasureData();
    const bool calendar = m_signalView->GetTimeAxis().isCalendar;
    const double resolution = calendar ? 0 : GetTimeResolution();
    for (int cursor = 0; cursor < CMeasureData::kCursorCount; ++cursor) {
        const double x = data.GetCursorX(cursor);
        SetRow(kFirstCursorRow + cursor, calendar ? FormatCalendarTime(x) : FormatSeconds(x, resolution),
               data.GetSignal(cursor).name, data.GetCursorY(cursor), data.GetSignal(cursor).unit);
    }
    const double span = data.GetXDifference();
    SetRow(kDifferenceRow, calendar ? FormatCalendarSpan(span) : FormatSeconds(span, resolution),
           data.GetDifferenceName(), data.GetYDifference(), data.GetDifferenceUnit());
    if (!std::ranges::equal(LongestTexts(), m_fittedLengths, std::less_equal()))
        FitColumns();  // A number that is cut off would be misread.
    Grid().UpdateWindow();
}

void CMeasureView::SetRow(int row, std::string time, std::string name, std::optional<double> value,
                          const std::string& unit) {
    Grid().SetItemText(row, kTimeColumn, std::move(time));
    Grid().SetItemText(row, kSignalColumn, std::move(name));
    // An infinite value, or no number, as a product or difference beyond the largest double gives, is no
    // measurement: the cell stays empty.
    const bool isNumber = value && std::isfinite(*value);
    Grid().SetItemText(row, kValueColumn, isNumber ? FormatQuantity(*value, kValueDigits, unit) : "");
}

std::vector<CMeasureView::Choice> CMeasureView::ListChoices() const {
    std::vector<Choice> choices = {{{}, GetNoSignalText(), ""}};
    for (const auto& signal : m_record.Signals()) {
        const CChannelInfo& channel = signal->GetChannelInfo();
        if (signal->GetValueType() == ValueType::Instantaneous)
            choices.push_back({channel.signalId, channel.name, channel.unit});
    }
    return choices;
}

void CMeasureView::FillSignalChoices() {
    std::vector<Choice> choices = ListChoices();
    if (std::ranges::equal(choices, m_choices, IsSameChoice))
        return;
    m_choices = std::move(choices);
    for (int cursor = 0; cursor < CMeasureData::kCursorCount; ++cursor) {
        CGridBtnCellCombo& combo = *Grid().SetComboCell(kFirstCursorRow + cursor, kSignalColumn);
        for (int index = 0; index < CountOf(m_choices); ++index)
            combo.AddItem(m_choices[index].name, index);
        RebindCursor(cursor);
    }
}

void CMeasureView::RebindCursor(int cursor) {
    CMeasureData& data = m_record.GetMeasureData();
    const Choice old = data.GetSignal(cursor);
    // Of several signals with the name, that with the old identifier is preferred.
    auto found = std::ranges::find_if(m_choices, [&](const Choice& c) { return c.name == old.name && c.id == old.id; });
    if (found == m_choices.end())
        found = std::ranges::find(m_choices, old.name, &Choice::name);
    data.SetSignal(cursor, found == m_choices.end() ? m_choices.front() : *found);
}

bool CMeasureView::OnEndEdit(CellId cell) {
    const int cursor = cell.row - kFirstCursorRow;
    if (const CGridBtnCellCombo* combo = Grid().GetComboCell(cell.row, cell.column))
        m_record.GetMeasureData().SetSignal(cursor, m_choices.at(combo->GetSelItemData().value_or(0)));
    else if (!OnTimeTyped(cursor, Grid().GetItemText(cell.row, cell.column)))
        return false;
    m_signalView->UpdateCursors();
    m_signalView->InvalidateChart(false);
    FitColumns();
    return true;
}

bool CMeasureView::OnTimeTyped(int cursor, const std::string& text) {
    double seconds = 0;
    if (ConvertFloatString(text, "s", kValueDigits, &seconds).empty())
        return false;
    const std::optional<double> x = m_signalView->GetTimeAxis().Within(seconds);
    return x && m_record.GetMeasureData().SetCursorX(cursor, *x);
}

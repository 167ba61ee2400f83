/*
 * Turns the range of an axis into tick marks, a choice of which marks carry text, and a number
 * format. A search first builds candidate levels from coarse to fine, by decimal steps, by digits
 * within decades, or by calendar units from BuildTimeLevels. Selection then walks back from the
 * finest level, once for the marks and again for the labels, so it relies on that order and on
 * ascending values. Numeric searches also hand on the last step they tried, which sets the
 * decimals of the labels. The functions share no state beyond the Search and the request passed
 * between them.
 */
#include "chart/objects/axis/Ticks.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "chart/objects/axis/TimeTicks.h"
#include "platform/base/Numeric.h"

namespace {

/// Enough to step down through all digits of a double.
constexpr int kMaxLevels = 128;
// HasRoom divides whole numbers, so with 10 divisions a level takes its 100th tick and refuses the
// 101st.
constexpr int kMaxTicksPerDivision = 10;
constexpr int kMaxStepsToFirstTick = 10000;
constexpr double kSmallestDecade = 1e-300;
/// The one multiplier that needs a further decimal.
constexpr double kQuarter = 2.5;

/// A step to try, as a multiple of a power of ten.
struct Candidate {
    double multiplier;
    bool excluded;
    bool mayEndSearch;
};

// An excluded step may still end the search; ChooseMarkLevel then goes back to a coarser one. The
// steps must run from large to small, because the selection takes the position in the list as the
// order of coarseness.
constexpr Candidate kLinearCandidates[] = {{8, true, true}, {6, true, false},        {5, false, false},
                                           {4, true, true}, {kQuarter, false, true}, {2, false, true},
                                           {1, false, true}};
constexpr Candidate kLogarithmicCandidates[] = {{5, false, true},        {4, true, false}, {3, true, false},
                                                {kQuarter, false, true}, {2, true, false}, {1, false, true}};
constexpr std::string_view kMantissaDigits[] = {"1", "15", "125", "12357", "123456789"};

/// Levels from coarse to fine, and the last step that was tried.
struct Search {
    std::vector<TickLevel> levels;
    std::optional<TickRun> lastRun;
    double decade = 1;
    double multiplier = 1;

    void Add(TickLevel level, double first) {
        lastRun = {first, multiplier * decade, CountOf(level.values)};
        levels.push_back(std::move(level));
    }
    // The first value is read before the level is moved from. An empty level records 0.
    void Add(TickLevel level) {
        const double first = level.values.empty() ? 0 : level.values.front();
        Add(std::move(level), first);
    }
    // N ticks inside a range cut it into as many as N + 1 parts, so 9 ticks satisfy 10 divisions.
    // A level must have been added before the call, since lastRun is dereferenced.
    bool HasEnoughTicks(const TickRequest& request) const { return lastRun->count + 1 >= request.divisions; }
};

double PowerOfTen(int exponent) {
    return std::pow(10.0, exponent);
}

bool HasRoom(const TickLevel& level, const TickRequest& request) {
    return CountOf(level.values) / kMaxTicksPerDivision < request.divisions;
}

// The step limit ends the loop even when the step is too small to change the value. The result can
// then still lie below the bound.
double StepUpTo(double value, double bound, double step) {
    for (int i = 0; i < kMaxStepsToFirstTick && value < bound; ++i)
        value += step;
    return value;
}

void AddLinearLevel(Search& search, const TickRequest& request, bool excluded) {
    constexpr double kRoundingResidue = 1e-9;
    const double step = search.multiplier * search.decade;
    // The first tick is the first multiple of the step inside the range: from 3 with a step of 5,
    // the floor gives 0 and one step up gives 5. It is passed on even if it lies past the end and
    // the level stays empty.
    const double first = StepUpTo(std::floor(request.Start() / step) * step, request.Start(), step);
    TickLevel level;
    level.excluded = excluded;
    for (double offset = 0; offset <= request.End() - first && HasRoom(level, request); offset += step) {
        const double value = first + offset;
        // Adding up steps can leave a tiny remainder where the tick should be 0, and that would
        // show up in a label.
        level.values.push_back(std::abs(value) < step * kRoundingResidue ? 0 : value);
    }
    search.Add(std::move(level), first);
}

Search SearchLinear(const TickRequest& request) {
    const double span = request.End() - request.Start();
    // With more whole numbers than Divisions can count, they are thinned out like any other ticks.
    const bool endAtOne = request.wholeNumbers && span < request.divisions + 1.0;

    Search search;
    // The decade is the largest power of ten within the span. For 0 to 100 and 10 divisions it
    // starts at 100 and drops to 10, where a step of 20 gives 6 ticks and goes on, and a step of
    // 10 gives 11 and ends the search.
    search.decade = PowerOfTen(Saturate(std::floor(std::log10(span))));
    // A span below 1 would otherwise start under a step of 1 and never meet the condition that
    // ends this search.
    if (endAtOne)
        search.decade = std::max(search.decade, 1.0);
    for (; search.decade >= kSmallestDecade && CountOf(search.levels) < kMaxLevels; search.decade /= 10) {
        for (const Candidate& candidate : kLinearCandidates) {
            search.multiplier = candidate.multiplier;
            AddLinearLevel(search, request, candidate.excluded);
            if (candidate.mayEndSearch && (endAtOne ? search.lastRun->step == 1 : search.HasEnoughTicks(request)))
                return search;
        }
    }
    // Running out of decades or levels still returns what was found, unlike the logarithmic
    // refinement.
    return search;
}

/// The exponents of the powers of ten that a logarithmic axis touches.
struct Decades {
    int first;
    int last;
};

TickLevel MantissaLevel(const TickRequest& request, Decades decades, std::string_view digits) {
    TickLevel level;
    for (int exponent = decades.first; exponent <= decades.last; ++exponent) {
        for (const char digit : digits) {
            const double value = (digit - '0') * PowerOfTen(exponent);
            // For 3 to 200, the digits 125 leave 5, 10, 20, 50, 100 and 200.
            if (value >= request.Start() && value <= request.End())
                level.values.push_back(value);
        }
    }
    return level;
}

/// Even steps within each decade, ten times as long as in the decade before.
TickLevel SteppedLevel(const TickRequest& request, Decades decades, const Candidate& candidate, double unit) {
    TickLevel level;
    level.excluded = candidate.excluded;
    for (int exponent = decades.first; exponent <= decades.last; ++exponent) {
        const double step = candidate.multiplier * unit * PowerOfTen(exponent - decades.first);
        const double low = std::max(request.Start(), PowerOfTen(exponent));
        const double high = std::min(request.End(), PowerOfTen(exponent + 1));
        // Counting from a multiple of 100 units keeps the ticks on round values when the range
        // starts inside a decade. With a unit of 0.1, a step of 0.5 and a low end of 3.2, it
        // counts up from 0 and starts at 3.5.
        double value = StepUpTo(std::floor(low / unit / 100) * unit * 100, low, step);
        // The second condition ends the loop once the step is lost in the rounding of the value.
        for (; value <= high && value + step > value && HasRoom(level, request); value += step) {
            // A power of ten ends one decade and starts the next; the margin of a tenth of a step
            // keeps it from being added twice.
            if (level.values.empty() || value - step / 10 > level.values.back())
                level.values.push_back(value);
        }
    }
    return level;
}

/// Goes on from the mantissas to ever finer steps; none when even those give too few ticks.
std::optional<Search> RefineLogarithmic(Search search, const TickRequest& request, Decades decades) {
    for (; CountOf(search.levels) < kMaxLevels; search.decade /= 10) {
        for (const Candidate& candidate : kLogarithmicCandidates) {
            search.multiplier = candidate.multiplier;
            search.Add(SteppedLevel(request, decades, candidate, search.decade));
            if (candidate.mayEndSearch && search.HasEnoughTicks(request))
                return search;
        }
    }
    return std::nullopt;
}

Search SearchLogarithmic(const TickRequest& request) {
    const Decades decades = {Saturate(std::floor(LogMagnitude(request.Start()))),
                             Saturate(std::floor(LogMagnitude(request.End())))};
    Search search;
    search.decade = PowerOfTen(decades.first);
    // For 1 to 1000 and 10 divisions, the digit 1 gives 4 ticks, 15 gives 7, and 125 gives 10,
    // which is enough.
    for (const std::string_view digits : kMantissaDigits) {
        search.Add(MantissaLevel(request, decades, digits));
        if (search.HasEnoughTicks(request))
            return search;
    }
    // The refinement works on a copy, so when it fails, the mantissa levels alone remain.
    return RefineLogarithmic(search, request, decades).value_or(search);
}

/// The coarsest usable level of the run of levels that have as many ticks as were asked for.
int ChooseMarkLevel(std::span<const TickLevel> levels, int divisions) {
    // Needs at least one level. For 0 to 60 and 10 divisions the search ends at step 4 with 16
    // ticks. The walk leaves 4 as excluded, 5 because step 6 has 11 ticks, then 6 and 8 as
    // excluded, and stays at 10, as step 20 has only 4. Level 0 is taken even if it is excluded.
    int index = CountOf(levels) - 1;
    while (index > 0 && (levels[index].excluded || CountOf(levels[index - 1].values) >= divisions))
        --index;
    return index;
}

bool HasTickNear(const TickLevel& level, double value, double tolerance) {
    // Only the neighbours on either side of the value can be nearest, which holds because the
    // values ascend. A tolerance of 0 asks for an exact match.
    const auto next = std::ranges::lower_bound(level.values, value);
    return (next != level.values.end() && *next - value <= tolerance) ||
           (next != level.values.begin() && value - next[-1] <= tolerance);
}

bool HasRoomForLabels(const TickLevel& level, const TickRequest& request) {
    // Tick values include the user factor and the scale does not, so it is divided out. The wide
    // type keeps the difference of two pixels from overflowing.
    const auto pixelOf = [&](double value) -> std::int64_t {
        return request.scale.ValueToPixel(value / request.userFactor, 0, request.pixelSpan);
    };
    const auto tooClose = [&](double a, double b) { return pixelOf(b) - pixelOf(a) < request.labelDistance; };
    return std::ranges::adjacent_find(level.values, tooClose) == level.values.end();
}

/// Of the levels with room for their labels, the one that labels the most marks.
int ChooseMajorLevel(std::span<const TickLevel> levels, int markLevel, double tolerance, const TickRequest& request) {
    const auto isMark = [&](double value) { return HasTickNear(levels[markLevel], value, tolerance); };
    int best = markLevel;
    std::ptrdiff_t mostLabels = -1;
    // With marks every 10 from 0 to 100 on 500 pixels and a label distance of 60, step 10 has no
    // room, step 20 labels 6 marks and step 25 only 3, so 20 wins. On a tie the finer level stays,
    // being seen first.
    for (int index = markLevel; index >= 0; --index) {
        const TickLevel& level = levels[index];
        if (level.values.size() < 2)
            return mostLabels < 1 ? index : best;
        const std::ptrdiff_t labels =
            HasRoomForLabels(level, request) ? std::ranges::count_if(level.values, isMark) : -1;
        if (labels > mostLabels) {
            best = index;
            mostLabels = labels;
        }
    }
    return best;
}

/// A boundary carries only its date label.
TickLevel WithoutDates(const TickLevel& level, const TickLevel& dates) {
    TickLevel rest;
    for (std::size_t i = 0; i < level.values.size(); ++i) {
        // Exact comparison is enough, because both levels hold the same whole times.
        if (!HasTickNear(dates, level.values[i], 0)) {
            rest.values.push_back(level.values[i]);
            rest.labels.push_back(level.labels[i]);
        }
    }
    return rest;
}

Ticks SelectLevels(std::span<const TickLevel> levels, bool dateTime, const TickRequest& request) {
    if (levels.empty())
        return {};
    const int markLevel = ChooseMarkLevel(levels, request.divisions);
    const std::vector<double>& values = levels[markLevel].values;
    const double tolerance = values.size() < 2 ? 0 : (values[1] - values[0]) / 10;
    const int majorLevel = ChooseMajorLevel(levels, markLevel, tolerance, request);

    const auto shown = [&](int index) {
        // Level 0 of a date/time axis holds the boundaries, which are returned separately as
        // dates, so the marks never come from it.
        return dateTime ? WithoutDates(levels[std::max(index, 1)], levels.front()) : levels[index];
    };
    Ticks ticks = {shown(markLevel), {}, dateTime ? levels.front() : TickLevel{}};
    const TickLevel major = shown(majorLevel);
    for (std::size_t i = 0; i < ticks.marks.values.size(); ++i) {
        const bool hasText = !dateTime || !ticks.marks.labels[i].empty();
        ticks.labelled.push_back(hasText && HasTickNear(major, ticks.marks.values[i], tolerance));
    }
    return ticks;
}

LabelFormat ChooseLabelFormat(const Search& search, const TickRequest& request) {
    const double factor = request.displayFactor;
    const double largest = std::max(std::abs(factor * request.Start()), std::abs(factor * request.End()));
    if (largest >= 1e6 || largest <= 1e-6)
        return LabelFormat::Scientific();

    // A step of 0.25 is 2.5 times 0.1: the decade gives one decimal and the multiplier a second. A
    // step of 25 needs none. On a date/time axis both factors keep their initial 1.
    const double step = factor * (search.multiplier * search.decade);
    int decimals = step < 1 ? Saturate<short>(std::log10(1 / (factor * search.decade)) + 0.1) : 0;
    if (step < 10 && search.multiplier == kQuarter)
        ++decimals;
    return {std::clamp(decimals, 0, LabelFormat::kMaxDecimals)};
}

}  // namespace

TickResult ComputeTicks(const TickRequest& request) {
    // A logarithmic scale takes precedence over the date/time bit.
    const bool dateTime = !request.scale.logarithmic && (request.type & kAxisDateTime) != 0;
    const double span = request.End() - request.Start();
    Search search;
    // An empty, reversed or non-finite range gets no ticks and no last run, but still a label
    // format.
    if (std::isfinite(span) && span > 0) {
        if (dateTime)
            search.levels = BuildTimeLevels(request.Start(), request.End(), (request.type & kAxisStandardTime) != 0);
        else
            search = request.scale.logarithmic ? SearchLogarithmic(request) : SearchLinear(request);
    }
    return {SelectLevels(search.levels, dateTime, request), search.lastRun, ChooseLabelFormat(search, request)};
}

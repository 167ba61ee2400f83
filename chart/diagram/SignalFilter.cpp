/*
 * Evaluates a postfix filter on a stack of truth values, where comparisons push and operators work
 * on the top.
 */
#include "chart/diagram/SignalFilter.h"

#include <vector>

namespace {

constexpr int kAnd = 0;
constexpr int kOr = 1;
constexpr int kNot = 2;

}  // namespace

bool MatchesFilter(const CQZSignal& signal, std::span<const FilterStep> filter) {
    std::vector<bool> stack;
    for (const FilterStep& step : filter) {
        if (step.code >= 0) {
            stack.push_back(signal.GetUserInfoAt(step.code) == step.value);
        } else if (step.value == kNot) {
            if (stack.empty())
                return false;
            stack.back().flip();
        } else if (step.value == kAnd || step.value == kOr) {
            if (stack.size() < 2)
                return false;
            // For the steps A, B, and: B is popped, then A is overwritten with the result, leaving
            // one value.
            const bool last = stack.back();
            stack.pop_back();
            stack.back() = step.value == kAnd ? stack.back() && last : stack.back() || last;
        }
    }
    // If several values are left over, the last one decides.
    return !stack.empty() && stack.back();
}

#pragma once

#include <chrono>
#include <functional>
#include <string>

/// Does something once and gives its figure. What it prepares or checks does not count.
using Trial = std::function<double()>;

struct Comparison {
    const char* name;
    Trial work;
    Trial yardstick;
    double limit;  ///< Of the ratio.
    const char* unit = "ms";
};

double Milliseconds(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// For work that is too short to time alone: the mean of `work(0)` to `work(count - 1)`.
double MillisecondsEach(int count, auto&& work) {
    const auto all = [&] {
        for (int index = 0; index < count; ++index)
            work(index);
    };
    return Milliseconds(all) / count;
}

/// Ends the benchmark with an exception: work that went wrong has no time.
void Require(bool condition, const char* expectation);
/// The exit code of a benchmark whose figures were taken but one of which passed its limit.
constexpr int kOverLimit = 3;
/// The exit code that the program gives, or 1 after printing what it threw, or kOverLimit if a row failed.
int ReportingFailure(const std::function<int()>& program);
/// Counts a row of another program that passed its limit.
void CountRowOverLimit();
/// Runs a program from the folder of this one, with the same output, and gives its exit code.
int RunProgram(const std::string& name, const std::string& arguments = "");

void PrintTableHead();
/// Prints the medians of five trials. Work and yardstick take turns, so that a busy machine slows both.
void PrintRow(const Comparison& comparison);

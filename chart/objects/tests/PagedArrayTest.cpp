/*
 * Applies the same random inserts, removals, writes and resizes to a CPagedArray and a std::vector
 * and compares the two after every step.
 */
#include "chart/objects/signal/PagedArray.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

TEST(PagedArray, BehavesLikeAVectorUnderRandomEdits) {
    // The fixed seed repeats the same edits on each run, so a reported step can be reproduced.
    std::minstd_rand random(7);
    const auto upTo = [&](int limit) { return static_cast<int>(random() % (limit + 1)); };
    CPagedArray array;
    std::vector<double> model;
    for (int step = 0; step < 400; ++step) {
        std::vector<double> values(upTo(step % 3 == 0 ? 10000 : 3));
        // Blocks are shorter than 1e5, so values of different steps never coincide and a misplaced
        // one shows.
        std::iota(values.begin(), values.end(), step * 1e5);
        const int index = upTo(CountOf(model));
        switch (upTo(3)) {
        case 0:
            array.InsertAt(index, values);
            model.insert(model.begin() + index, values.begin(), values.end());
            break;
        case 1: {
            const int count = std::min(CountOf(values), CountOf(model) - index);
            array.RemoveAt(index, count);
            model.erase(model.begin() + index, model.begin() + index + count);
            break;
        }
        case 2:
            array.Write(index, values);
            // A write may run past the end: 5 values at index 8 of 10 give size 13.
            model.resize(std::max(model.size(), index + values.size()));
            std::ranges::copy(values, model.begin() + index);
            break;
        default:
            model.resize(std::max(CountOf(model) + upTo(9000) - 4000, 0));
            array.SetSize(CountOf(model));
        }
        ASSERT_EQ(array.Size(), CountOf(model));
        ASSERT_TRUE(array.ToVector() == model) << step;
        // An empty model is skipped because upTo(-1) would divide by zero.
        for (int probe = 0; probe < 5 && !model.empty(); ++probe) {
            const int at = upTo(CountOf(model) - 1);
            ASSERT_EQ(array[at], model[at]);
        }
    }
}

/*
 * Checks the store's rules for the time range, for ids that occur twice, and for grouping and
 * merging. Each test fills a store of its own, so their order does not matter.
 */
#include "recorder/SignalStore.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::ElementsAre;

TEST(SignalStore, TheRangeFollowsEveryFiniteTime) {
    CSignalStore store;
    const auto range = [&] { return std::pair(store.GetXMin(), store.GetXMax()); };
    store.AddData(1, 0, 0);
    store.AddData(1, 2, 0);
    EXPECT_EQ(range(), std::pair(0.0, 2.0));

    // The two points above came before any signal existed and moved the range alone. This signal
    // lets the samples be checked as well.
    store.AddSignal(1, "a", "", 1);
    store.RemoveSamples();
    // The 3 after the 5 must lower the minimum, yet the samples keep their order of arrival.
    for (const double time : {double{NAN}, 5.0, 3.0, double{INFINITY}, 8.0})
        store.AddData(1, time, 0);
    EXPECT_EQ(range(), std::pair(3.0, 8.0));
    EXPECT_THAT(store.Find(1)->times, ElementsAre(5, 3, 8));
}

TEST(SignalStore, OfSignalsWithOneIdTheFirstIsFedAndAllAreRemoved) {
    CSignalStore store;
    for (const int id : {7, 7, 8})
        store.AddSignal(static_cast<short>(id), "", "", 1);
    store.AddData(7, 1, 42);
    EXPECT_THAT(store.Signals()[0]->values, ElementsAre(42));
    EXPECT_THAT(store.Signals()[1]->values, ElementsAre());
    // Cut down to a short, this id would be 7 and would find a signal.
    EXPECT_EQ(store.Find(7 + 65536), nullptr);

    store.RemoveSignal(7);
    EXPECT_EQ(store.Signals().size(), 1u);
    EXPECT_FALSE(store.HasSamples());
}

TEST(SignalStore, GroupsGoByNameAndTypeAndTimesAreMerged) {
    CSignalStore store;
    store.AddSignal(1, "A", "U", 1);
    store.AddSignal(2, "B", "I", 1);
    store.AddSignal(3, "C", "U", 1);
    store.AddSignal(4, "D", "U", 0);
    EXPECT_THAT(store.Groups(), ElementsAre(ElementsAre(store.Find(1), store.Find(3)), ElementsAre(store.Find(2)),
                                            ElementsAre(store.Find(4))));

    // Signal 1 gets its times unsorted and one of them twice, and signals 1 and 3 share the time
    // 4.
    for (const auto& [id, time] : {std::pair<short, double>{1, 4}, {1, 1}, {1, 1}, {3, 2.5}, {3, 4}, {4, -1}})
        store.AddData(id, time, 0);
    EXPECT_THAT(store.DistinctTimes(), ElementsAre(-1, 1, 2.5, 4));
}

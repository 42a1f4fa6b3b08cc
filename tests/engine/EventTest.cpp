/*
 * Checks that an event copes with handlers being added and removed while it is raised, and that
 * equal seeds give equal random numbers within the requested bounds.
 */
#include <gtest/gtest.h>

#include "engine/Event.h"
#include "engine/Random.h"

using namespace engine;

TEST(Events, HandlersMayRemoveThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    int second = 0;
    int first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(first);   // itself
        event.Remove(second);  // one not yet called
        // Added during a raise, so it is first called by the next one.
        event.Add([&](int) { calls.push_back("added"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third 7"}));
    calls.clear();
    event.Raise(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 8", "added"}));
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float f = a.Range(-1.0f, 1.0f);
        // Drawn and dropped to keep b in step with a.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

/*
 * Checks that the worker runs jobs in the order they were posted, that Drain returns only once
 * they have all run, and that Idle is false while a job runs. A promise serves as a gate that
 * holds a job open, so the busy state is certain and not a matter of timing.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

#include "platform/tasks/Worker.h"

namespace Orvane {
namespace {

TEST(Worker, RunsJobsInTheOrderPostedAndDrainWaitsForAll) {
    Worker w;
    std::vector<int> order;  // written by the worker only, read after Drain
    for (int i = 0; i < 50; ++i) w.Post([&order, i] { order.push_back(i); });
    w.Drain();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(w.Idle());
}

TEST(Worker, IsBusyWhileAJobRunsAndIdleAfter) {
    Worker w;
    EXPECT_TRUE(w.Idle());
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    w.Post([open] { open.wait(); });
    EXPECT_FALSE(w.Idle());
    gate.set_value();
    w.Drain();
    EXPECT_TRUE(w.Idle());
}

TEST(Worker, EndingRunsEverythingStillQueued) {
    auto done = std::make_shared<std::vector<int>>();
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    {
        Worker w;
        // Holds the worker, so the five pushes stay queued until set_value, right before the
        // destructor runs.
        w.Post([open] { open.wait(); });
        for (int i = 0; i < 5; ++i) w.Post([done, i] { done->push_back(i); });
        gate.set_value();
    }
    EXPECT_EQ(*done, (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
} // namespace Orvane

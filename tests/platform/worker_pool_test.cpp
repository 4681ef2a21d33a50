// The worker pool runs every part of a piece of work exactly once, however many run at once.
#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace velmora;

TEST(WorkerPool, RunsEveryPartOnceWithWorkFromSeveralThreads) {
  WorkerPool pool(3);
  constexpr int kTasks = 500;
  std::vector<std::thread> callers;
  std::vector<std::vector<std::atomic<int>>> runs(4);
  for (auto& r : runs) r = std::vector<std::atomic<int>>(static_cast<size_t>(kTasks));
  for (size_t c = 0; c < runs.size(); ++c) {
    callers.emplace_back([&, c] {
      for (int round = 0; round < 3; ++round)
        pool.run(kTasks, [&](int i) { ++runs[c][static_cast<size_t>(i)]; });
    });
  }
  for (auto& t : callers) t.join();
  for (auto& r : runs) {
    for (auto& n : r) EXPECT_EQ(n.load(), 3);
  }
  pool.run(0, [](int) { ADD_FAILURE() << "a part of empty work ran"; });
}

// The worker pool runs every part of a piece of work exactly once, however many run at once, and
// never loses a piece: parts handed out without a lock and helpers woken only when wanted are
// where a lost part or a lost wake-up would hide.
#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace velmora;

namespace {

using Counts = std::vector<std::atomic<int>>;

Counts counts(int n) { return Counts(static_cast<size_t>(n)); }

void expectEachOnce(const Counts& runs, int times = 1) {
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), times) << "part " << i;
}

// True once `n` reaches `want`; false after a generous while, so that a lost wake-up fails the test
// rather than hanging it.
bool reaches(const std::atomic<int>& n, int want) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (n.load() < want) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return true;
}

}  // namespace

TEST(WorkerPool, RunsEveryPartOnceWithWorkFromSeveralThreads) {
  WorkerPool pool(3);
  constexpr int kTasks = 500;
  std::vector<std::thread> callers;
  std::vector<Counts> runs(4);
  for (auto& r : runs) r = counts(kTasks);
  for (size_t c = 0; c < runs.size(); ++c) {
    callers.emplace_back([&, c] {
      for (int round = 0; round < 3; ++round)
        pool.run(
            kTasks, [&](int i) { ++runs[c][static_cast<size_t>(i)]; }, /*urgent=*/c % 2 == 1);
    });
  }
  for (auto& t : callers) t.join();
  for (auto& r : runs) expectEachOnce(r, 3);
  pool.run(0, [](int) { ADD_FAILURE() << "a part of empty work ran"; });
}

TEST(WorkerPool, ManyCallersOfSmallUrgentAndNormalBatchesAndStartedWorkAllFinish) {
  // Small batches, over and over, from more threads than helpers: each run() returns only once all
  // of its parts are done, and work started meanwhile is done too.
  for (int helpers : {0, 1, 3, 7}) {
    WorkerPool pool(helpers);
    std::atomic<int> started{0};
    auto background = pool.start(64, [&](int) { ++started; });
    std::vector<std::thread> callers;
    std::atomic<int> wrong{0};
    for (int c = 0; c < 6; ++c) {
      callers.emplace_back([&, c] {
        for (int round = 0; round < 300; ++round) {
          int count = 1 + (round + c) % 9;
          auto runs = counts(count);
          pool.run(
              count, [&](int i) { ++runs[static_cast<size_t>(i)]; }, /*urgent=*/(round + c) % 3 == 0);
          for (auto& n : runs) wrong += n.load() != 1;
        }
      });
    }
    for (auto& t : callers) t.join();
    pool.wait(background);
    EXPECT_EQ(wrong.load(), 0) << helpers << " helpers";
    EXPECT_EQ(started.load(), 64) << helpers << " helpers";
  }
}

TEST(WorkerPool, BatchesOfOnePartAndOfFarMorePartsThanThreads) {
  WorkerPool pool(3);
  for (int count : {1, 2, 3, 4, 5, 20000}) {
    auto ran = counts(count);
    pool.run(count, [&](int i) { ++ran[static_cast<size_t>(i)]; });
    expectEachOnce(ran);
    auto started = counts(count);
    pool.wait(pool.start(count, [&](int i) { ++started[static_cast<size_t>(i)]; }));
    expectEachOnce(started);
  }
}

TEST(WorkerPool, StartedWorkIsDoneByTheHelpersWithoutAWaiter) {
  // Nobody helps here, so every part depends on helpers being woken: rounds of a few parts each,
  // the helpers falling asleep between rounds, or waiting awake while they are kept awake (kept
  // awake from before a round, from within one, and by two holders at once).
  for (int helpers : {1, 2, 7}) {
    WorkerPool pool(helpers);
    std::optional<WorkerPool::KeepAwake> awake, alsoAwake;
    for (int round = 0; round < 200; ++round) {
      if (round % 40 == 20) awake.emplace(pool);
      if (round % 40 == 0) awake.reset();
      if (round % 80 == 30) alsoAwake.emplace(pool);
      if (round % 80 == 35) alsoAwake.reset();
      int count = 1 + round % (helpers + 2);
      std::atomic<int> done{0};
      auto batch = pool.start(count, [&](int) { ++done; });
      if (round % 40 == 10) awake.emplace(pool);
      ASSERT_TRUE(reaches(done, count)) << helpers << " helpers, round " << round;
      pool.wait(batch);
      if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}

TEST(WorkerPool, WaitOnAFinishedBatchReturnsAndRunsNothingAgain) {
  for (int helpers : {0, 2}) {
    WorkerPool pool(helpers);
    auto ran = counts(10);
    auto batch = pool.start(10, [&](int i) { ++ran[static_cast<size_t>(i)]; });
    pool.wait(batch);
    pool.wait(batch);
    pool.wait(pool.start(0, [](int) { ADD_FAILURE() << "a part of empty work ran"; }));
    expectEachOnce(ran);
  }
}

TEST(WorkerPool, ARunInsideAPartFinishes) {
  WorkerPool pool(2);
  auto inner = counts(5 * 7);
  pool.run(5, [&](int i) { pool.run(7, [&](int k) { ++inner[static_cast<size_t>(i * 7 + k)]; }); });
  expectEachOnce(inner);
}

TEST(WorkerPool, DestructionWaitsForStartedWork) {
  for (int helpers : {1, 3}) {
    auto ran = counts(3 * 40);
    {
      WorkerPool pool(helpers);
      for (int b = 0; b < 3; ++b) {
        pool.start(40, [&ran, b](int i) {
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          ++ran[static_cast<size_t>(b * 40 + i)];
        });
      }
    }
    expectEachOnce(ran);
  }
}

TEST(WorkerPool, MakeInOrderKeepsTheOrderAndRethrowsTheFirstFailure) {
  WorkerPool pool(3);
  auto squares = makeInOrder<int>(pool, 1000, [](size_t k) { return static_cast<int>(k * k); });
  ASSERT_EQ(squares.size(), 1000u);
  for (size_t k = 0; k < squares.size(); ++k) EXPECT_EQ(squares[k], static_cast<int>(k * k));

  struct Case {
    size_t count;
    std::vector<size_t> failing;
  };
  for (const Case& c : {Case{1, {0}}, Case{50, {49}}, Case{50, {7, 8, 30}}, Case{500, {3, 250, 499}}}) {
    std::atomic<int> made{0};
    try {
      makeInOrder<std::string>(pool, c.count, [&](size_t k) {
        ++made;
        for (size_t f : c.failing)
          if (k == f) throw std::runtime_error("part " + std::to_string(k));
        return std::to_string(k);
      });
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "part " + std::to_string(c.failing.front()));
    }
    EXPECT_EQ(made.load(), static_cast<int>(c.count)) << "every part is still made once";
  }
}

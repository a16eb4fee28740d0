/*
 * Checks the queue that carries callbacks from any thread to the one that drains it. post() adds a
 * callback, and drain() runs those waiting in post order and returns how many it ran. Posting from
 * other threads, posting from within a callback and a callback that throws are the cases that
 * could lose, repeat or reorder work.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainThreadQueueTest, RunsCallbacksOnceInPostOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  // The index is captured by value because the callbacks run after the loop has ended.
  for (int i = 0; i < 3; ++i)
    queue.post([&ran, i] { ran.push_back(i); });

  EXPECT_EQ(queue.drain(), 3u);
  EXPECT_EQ(queue.drain(), 0u);
  EXPECT_EQ(ran, (std::vector{0, 1, 2}));
}

TEST(MainThreadQueueTest, PostsFromSeveralThreadsAllRunInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPostsPerThread = 2000;
  MainThreadQueue queue;
  // The callbacks all run on the draining thread, so these vectors need no lock of their own.
  std::vector<std::vector<int>> ran(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&queue, &ran, t] {
        for (int i = 0; i < kPostsPerThread; ++i)
          queue.post([&ran, t, i] { ran[t].push_back(i); });
      });
    }
    // Draining while the others post is the case that needs the lock.
    std::size_t total = 0;
    // Spins until all 8000 callbacks have run. Only then does the block end and the jthreads join.
    while (total < kThreads * kPostsPerThread)
      total += queue.drain();
  }

  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(ran[t].size(), std::size_t{kPostsPerThread});
    for (int i = 0; i < kPostsPerThread; ++i)
      ASSERT_EQ(ran[t][i], i);
  }
}

TEST(MainThreadQueueTest, CallbackPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  int later = 0;
  queue.post([&] { queue.post([&] { ++later; }); });

  // The count covers the outer callback only. Without this rule a callback that posts itself again
  // could keep one drain going for ever.
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(later, 1);
}

TEST(MainThreadQueueTest, CallbacksAfterAThrowingOneRunFirstOnTheNextDrain) {
  MainThreadQueue queue;
  std::vector<char> ran;
  queue.post([&] { ran.push_back('a'); });
  queue.post([&] {
    ran.push_back('b');
    throw std::runtime_error("script fault");
  });
  queue.post([&] { ran.push_back('c'); });

  // The exception leaves drain() after "b" was taken off the queue, so "b" does not run again and
  // "c" stays ahead of the later "d".
  EXPECT_THROW(queue.drain(), std::runtime_error);
  EXPECT_EQ(ran, (std::vector{'a', 'b'}));

  queue.post([&] { ran.push_back('d'); });
  EXPECT_EQ(queue.drain(), 2u);
  EXPECT_EQ(ran, (std::vector{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(queue.drain(), 0u);
}

}  // namespace
}  // namespace engine

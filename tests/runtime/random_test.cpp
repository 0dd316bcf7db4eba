/*
 * Pins down random_in_range and its companions: reset_random_state in SetUp puts the generator at
 * a fixed start, from which the first draws of 1..15 are 12, 3, 5, 11, 15. Reversed bounds are
 * swapped and negative ones count as 0, equal bounds return without a draw, and a range wider than
 * 32768 values is cut at low + 32767. The state is per thread, random_peek_in_range reads the next
 * draw without advancing, and random_range_reach reports the bounds the draws can reach.
 */
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <thread>
#include <vector>

namespace {

// Draws count values in order from the calling thread's current state.
std::vector<int> draws(int low, int high, int count) {
  std::vector<int> values;
  for (int n = 0; n < count; ++n) values.push_back(random_in_range(low, high));
  return values;
}

class RandomInRange : public ::testing::Test {
 protected:
  void SetUp() override { reset_random_state(); }
};

TEST_F(RandomInRange, FirstDrawsFromStartState) {
  EXPECT_EQ(draws(1, 15, 5), (std::vector<int>{12, 3, 5, 11, 15}));
}

TEST_F(RandomInRange, BoundsAreNormalised) {
  const std::vector<int> ordered = draws(1, 15, 20);
  reset_random_state();
  EXPECT_EQ(draws(15, 1, 20), ordered) << "swapped bounds";
  reset_random_state();
  const std::vector<int> from_zero = draws(0, 3, 20);
  reset_random_state();
  EXPECT_EQ(draws(-5, 3, 20), from_zero) << "negative bound counts as 0";
  reset_random_state();
  EXPECT_EQ(draws(3, -5, 20), from_zero) << "negative high bound, swapped";
}

TEST_F(RandomInRange, EqualBoundsDoNotAdvance) {
  EXPECT_EQ(random_in_range(7, 7), 7);
  // Both -3 and -9 become 0, so the bounds are equal and 0 comes back without a draw, as the next
  // check shows.
  EXPECT_EQ(random_in_range(-3, -9), 0);
  EXPECT_EQ(random_in_range(1, 15), 12) << "generator still at its start";
}

TEST_F(RandomInRange, CoversBothBoundsAndStaysInside) {
  std::set<int> seen;
  for (int value : draws(2, 5, 400)) {
    EXPECT_GE(value, 2);
    EXPECT_LE(value, 5);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(RandomInRange, WideRangeStaysWithin32768OfLow) {
  for (int value : draws(0, INT_MAX, 200)) EXPECT_LE(value, 32767);
  // The cut is measured from low, so with a low of 100 values go up to 100 + 32767 = 32867.
  for (int value : draws(100, INT_MAX, 200)) EXPECT_LE(value, 100 + 32767);
}

struct reach_case {
  const char* name;
  int low, high;
  int first, last;
};

// What the draws can give, as the checks before a run see it; the wide
// range's top is where the draws above stop.
TEST(RandomRangeReach, IsTheNormalisedBoundsCutAt32767AboveLow) {
  const reach_case cases[] = {
      {"plain", 1, 15, 1, 15},         {"swapped", 15, 1, 1, 15},
      {"negative low", -5, 3, 0, 3},   {"both negative", -3, -9, 0, 0},
      {"equal", 7, 7, 7, 7},           {"just within", 10, 10 + 32767, 10, 10 + 32767},
      {"wide", 100, INT_MAX, 100, 100 + 32767},
      {"top of the integers", INT_MAX - 5, INT_MAX, INT_MAX - 5, INT_MAX},
  };
  for (const reach_case& c : cases) {
    number_range reach = random_range_reach(c.low, c.high);
    EXPECT_EQ(reach.low, c.first) << c.name;
    EXPECT_EQ(reach.high, c.last) << c.name;
  }
}

TEST_F(RandomInRange, EachThreadStartsFromOne) {
  draws(1, 15, 3);
  std::vector<int> other;
  // The new thread starts from the fixed start, untouched by the three draws here, though nothing
  // resets it.
  std::thread thread([&other] { other = draws(1, 15, 2); });
  thread.join();
  EXPECT_EQ(other, (std::vector<int>{12, 3}));
}

// A peek tells the next draw and leaves the series as it was, whatever
// bounds it is asked with; equal bounds are their own answer.
TEST_F(RandomInRange, PeekTellsTheNextDrawWithoutTakingIt) {
  EXPECT_EQ(random_peek_in_range(1, 15), 12);
  EXPECT_EQ(random_peek_in_range(1, 15), 12);
  EXPECT_EQ(random_peek_in_range(15, 1), 12);
  // A different range peeks the same next state: with 1..100 it gives 42.
  EXPECT_EQ(random_peek_in_range(1, 100), 42);
  EXPECT_EQ(random_peek_in_range(7, 7), 7);
  std::vector<int> series;
  for (int n = 0; n < 5; ++n) {
    int peeked = random_peek_in_range(1, 15);
    int drawn = random_in_range(1, 15);
    EXPECT_EQ(peeked, drawn);
    series.push_back(drawn);
  }
  EXPECT_EQ(series, (std::vector<int>{12, 3, 5, 11, 15}));
}

TEST_F(RandomInRange, APeekOnAnotherThreadLeavesThisThreadsSeries) {
  random_in_range(1, 15);
  int other = 0;
  std::thread thread([&other] { other = random_peek_in_range(1, 15); });
  thread.join();
  EXPECT_EQ(other, 12);
  EXPECT_EQ(random_in_range(1, 15), 3);
}

}  // namespace

#include "sending/take_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A fake clock: the wait jumps to its end or to the next scripted moment
// (the read, a read by another program, F6), whichever comes first; with
// step set, every wait is woken after step ms, as a stream of messages
// would wake it. A wait for a moment already past, or one wait too many,
// fails the test and ends the wait, where the real clock would spin.
constexpr std::int64_t never = -1;
constexpr int most_waits = 100000;
std::int64_t clock_now = 0;
std::int64_t take_at = never, elsewhere_at = never, stop_at = never, end_at = never, step = 0;
int waits = 0;

bool reached(std::int64_t at) { return at != never && clock_now >= at; }
std::int64_t fake_now() { return clock_now; }
bool fake_taken() { return reached(take_at); }
bool fake_read_elsewhere() { return reached(elsewhere_at); }
bool fake_stop_asked() { return reached(stop_at); }
bool fake_must_end() { return reached(end_at); }
void fake_wait_until(std::int64_t until) {
  if (until <= clock_now || ++waits > most_waits) {
    ADD_FAILURE() << "a wait until " << until << " at " << clock_now << " after " << waits << " waits";
    end_at = clock_now;
    return;
  }
  std::int64_t next = until;
  for (std::int64_t at : {take_at, elsewhere_at, stop_at, end_at})
    if (at != never && at > clock_now) next = std::min(next, at);
  if (step > 0) next = std::min(next, clock_now + step);
  clock_now = std::max(clock_now, next);
}

take_wait_seam fake_seam() {
  take_wait_seam seam;
  seam.now = fake_now;
  seam.wait_until = fake_wait_until;
  seam.taken = fake_taken;
  seam.read_elsewhere = fake_read_elsewhere;
  seam.stop_asked = fake_stop_asked;
  seam.must_end = fake_must_end;
  return seam;
}

struct wait_case {
  std::int64_t interval, take, stop, end;
  take_outcome outcome;
  std::int64_t returned_at;
};

// Ctrl+V at 10000 ms on the clock.
const wait_case wait_cases[] = {
    // Enter at the later of the interval and the take.
    {20, 10005, never, never, take_outcome::taken, 10020},
    {20, 10400, never, never, take_outcome::taken, 10400},
    {1000, 10000, never, never, take_outcome::taken, 11000},
    {0, 10000, never, never, take_outcome::taken, 10000},  // read during the paste itself
    {0, 10007, never, never, take_outcome::taken, 10007},
    // The bound: interval + 2000 ms, a read at the bound still counts.
    {20, 12020, never, never, take_outcome::taken, 12020},
    {20, 12021, never, never, take_outcome::not_taken, 12020},
    {20, never, never, never, take_outcome::not_taken, 12020},
    {0, never, never, never, take_outcome::not_taken, 12000},
    {-5, never, never, never, take_outcome::not_taken, 12000},  // no interval below 0
    // F6 inside the wait: the wait for a read shortens to the interval; a
    // send taken by then gets its Enter when the interval has passed.
    {20, never, 10300, never, take_outcome::stopped, 10300},
    {20, never, 10000, never, take_outcome::stopped, 10020},  // F6 came with the paste
    {1000, 10500, 10100, never, take_outcome::taken, 11000},  // F6, then a read within the interval
    {1000, 11001, 10100, never, take_outcome::stopped, 11000},  // F6, and no read within it
    {20, 10005, 10010, never, take_outcome::taken, 10020},
    {5000, 10010, 11000, never, take_outcome::taken, 15000},
    {20, 10030, 10030, never, take_outcome::taken, 10030},  // read and F6 in the same moment
    // The close box or the chat gone: over at once, taken or not.
    {20, never, never, 10300, take_outcome::ended, 10300},
    {20, 10005, never, 10010, take_outcome::ended, 10010},
    {20, 10030, never, 10030, take_outcome::ended, 10030},  // the end wins over a read in the same moment
    {20, never, 10100, 10100, take_outcome::ended, 10100},
};

class TakeWait : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(TakeWait, EnterAtTheLaterOfIntervalAndTakeWithinTheBound) {
  for (const wait_case& c : wait_cases) {
    clock_now = 10000;
    take_at = c.take;
    elsewhere_at = never;
    stop_at = c.stop;
    end_at = c.end;
    step = GetParam();
    waits = 0;
    take_outcome outcome = wait_for_take(fake_seam(), 10000, c.interval);
    EXPECT_EQ(outcome, c.outcome) << c.interval << " " << c.take << " " << c.stop << " " << c.end;
    EXPECT_EQ(clock_now, c.returned_at) << c.interval << " " << c.take << " " << c.stop << " " << c.end;
  }
}

// Woken only by the end of its time, the wait sleeps at most twice: once
// for the read, once for the rest of the interval.
TEST(TakeWaitSleeps, OnceForTheReadAndOnceForTheInterval) {
  const struct {
    std::int64_t interval, take;
    int waits;
  } cases[] = {{20, 10400, 1}, {1000, 10005, 2}, {20, never, 1}, {0, 10000, 0}};
  for (const auto& c : cases) {
    clock_now = 10000;
    take_at = c.take;
    elsewhere_at = stop_at = end_at = never;
    step = 0;
    waits = 0;
    wait_for_take(fake_seam(), 10000, c.interval);
    EXPECT_EQ(waits, c.waits) << c.interval << " " << c.take;
  }
}

struct unheard_case {
  std::int64_t interval, elsewhere, take, stop;
  take_outcome outcome;
  std::int64_t returned_at;
};

// Another program got the copy (a clipboard tool, at the change or after
// the paste): the chat's own read may be served by what it made and never
// heard, so Enter follows the interval, as on a copy that cannot be heard;
// a take heard first or meanwhile still goes as a take.
const unheard_case unheard_cases[] = {
    {20, 9990, never, never, take_outcome::unheard, 10020},   // read before the paste
    {20, 10005, never, never, take_outcome::unheard, 10020},
    {20, 10500, never, never, take_outcome::unheard, 10500},  // after the interval: at once
    {20, 12021, never, never, take_outcome::not_taken, 12020},  // past the bound: too late
    {20, 10005, 10010, never, take_outcome::taken, 10020},
    {500, 10005, 10600, never, take_outcome::unheard, 10500},  // no waiting for a take then
    {20, 10005, never, 10010, take_outcome::unheard, 10020},   // F6 lets it finish
    {0, 10000, never, never, take_outcome::unheard, 10000},
};

TEST_P(TakeWait, ReadElsewhereGoesOnAfterTheInterval) {
  for (const unheard_case& c : unheard_cases) {
    clock_now = 10000;
    take_at = c.take;
    elsewhere_at = c.elsewhere;
    stop_at = c.stop;
    end_at = never;
    step = GetParam();
    waits = 0;
    take_outcome outcome = wait_for_take(fake_seam(), 10000, c.interval);
    EXPECT_EQ(outcome, c.outcome) << c.interval << " " << c.elsewhere << " " << c.take << " " << c.stop;
    EXPECT_EQ(clock_now, c.returned_at) << c.interval << " " << c.elsewhere << " " << c.take << " " << c.stop;
  }
}

// 0: woken only by time or by the scripted moments; 1 and 7: also by
// messages every so many ms, which must change nothing.
INSTANTIATE_TEST_SUITE_P(Wakes, TakeWait, ::testing::Values(0, 1, 7));

struct misses_case {
  std::vector<take_outcome> outcomes;
  int stops_at;  // 1-based index of the outcome that ends the run; 0: none does
};

TEST(TakeMisses, ThreeInARowEndTheRunAndASendThatWentOnStartsTheCountAgain) {
  const take_outcome t = take_outcome::taken, n = take_outcome::not_taken, u = take_outcome::unheard;
  const misses_case cases[] = {
      {{n, n, u, n, n}, 0},
      {{n, u, n, n, n}, 5},
      {{n, n, n}, 3},
      {{n, n}, 0},
      {{n, n, t, n, n}, 0},
      {{n, n, t, n, n, n}, 6},
      {{t, t, t, t}, 0},
      {{n, t, n, t, n, t}, 0},
  };
  for (const misses_case& c : cases) {
    take_misses misses;
    int stopped = 0;
    for (std::size_t i = 0; i < c.outcomes.size() && stopped == 0; ++i)
      if (misses.note(c.outcomes[i])) stopped = static_cast<int>(i) + 1;
    EXPECT_EQ(stopped, c.stops_at) << "case of " << c.outcomes.size();
  }
}

TEST(TakeMisses, AStoppedOrEndedWaitIsNoMiss) {
  take_misses misses;
  EXPECT_FALSE(misses.note(take_outcome::not_taken));
  EXPECT_FALSE(misses.note(take_outcome::stopped));
  EXPECT_FALSE(misses.note(take_outcome::ended));
  EXPECT_FALSE(misses.note(take_outcome::not_taken));
  EXPECT_EQ(misses.in_row(), 2);
}

// Process ids: the chat 100, a web view's browser process 200, a
// clipboard history tool 300.
TEST(ReadIsTake, OnlyTheChatsProcessesOrAnUnknownReader) {
  const struct {
    std::uint32_t reader, chat, focus;
    bool take;
  } cases[] = {
      {100, 100, 100, true},  {200, 100, 200, true},  {300, 100, 200, false},
      {300, 100, 100, false}, {0, 100, 200, true},    {300, 100, 0, false},
      {100, 100, 0, true},    {200, 100, 0, false},   {300, 0, 0, false},
      {0, 0, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_is_take(c.reader, c.chat, c.focus), c.take) << c.reader << " " << c.chat << " " << c.focus;
}

// A read tells its send something only when the reader got data; after
// the paste the chat's is the take, anyone else's (or the chat's before the
// paste, while it watched the clipboard) a read elsewhere.
TEST(MeaningOfRead, OnlyAReadThatGotDataAndOnlyTheChatsAfterThePaste) {
  const struct {
    bool pasted, delivered;
    std::uint32_t reader;
    read_meaning meaning;
  } cases[] = {
      {true, true, 100, read_meaning::take},        {true, true, 200, read_meaning::take},
      {true, true, 0, read_meaning::take},          {true, true, 300, read_meaning::elsewhere},
      {false, true, 100, read_meaning::elsewhere},  {false, true, 0, read_meaning::elsewhere},
      {false, true, 300, read_meaning::elsewhere},  {true, false, 100, read_meaning::nothing},
      {true, false, 300, read_meaning::nothing},    {false, false, 300, read_meaning::nothing},
  };
  for (const auto& c : cases)
    EXPECT_EQ(meaning_of_read(c.pasted, c.delivered, c.reader, 100, 200), c.meaning)
        << c.pasted << c.delivered << " " << c.reader;
}

}  // namespace

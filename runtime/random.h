#pragma once
// The run time's random generator: one 32-bit state per thread, 1 when the
// thread starts, never seeded by the program. Portable.
#include <cstdint>

// A number from low to high, both included (negative bounds count as 0,
// swapped bounds are put in order, equal bounds do not advance the state).
std::int32_t random_in_range(std::int32_t low, std::int32_t high);

// What random_in_range(low, high) would return now, without advancing this
// thread's state: the number of the next draw, for work done ahead of it.
std::int32_t random_peek_in_range(std::int32_t low, std::int32_t high);

// The numbers random_in_range(low, high) can give: its bounds normalised
// as it normalises them, and the top cut to low + 32767, the most its
// generator adds.
struct number_range {
  std::int32_t low, high;
};
number_range random_range_reach(std::int32_t low, std::int32_t high);

// Tests only: put this thread's generator back to a given state.
void reset_random_state(std::uint32_t state = 1);

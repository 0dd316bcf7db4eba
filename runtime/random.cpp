// The random draws of picture numbers.
#include "runtime/random.h"

#include <utility>

namespace {

thread_local std::uint32_t random_state = 1;
constexpr std::int32_t largest_draw = 0x7FFF;

std::uint32_t next_state(std::uint32_t state) { return state * 214013u + 2531011u; }

// The draw from state for bounds already put in order, low < high.
std::int32_t draw_from(std::uint32_t state, std::int32_t low, std::int32_t high) {
  const std::uint32_t r = (state >> 16) & static_cast<std::uint32_t>(largest_draw);
  // high - low + 1 can be 2^31: count in unsigned.
  const std::uint32_t span = static_cast<std::uint32_t>(high - low) + 1u;
  return low + static_cast<std::int32_t>(r % span);
}

void order_bounds(std::int32_t& low, std::int32_t& high) {
  if (low < 0) low = 0;
  if (high < 0) high = 0;
  if (low > high) std::swap(low, high);
}

}  // namespace

std::int32_t random_in_range(std::int32_t low, std::int32_t high) {
  order_bounds(low, high);
  if (low == high) return low;
  random_state = next_state(random_state);
  return draw_from(random_state, low, high);
}

std::int32_t random_peek_in_range(std::int32_t low, std::int32_t high) {
  order_bounds(low, high);
  if (low == high) return low;
  return draw_from(next_state(random_state), low, high);
}

void reset_random_state(std::uint32_t state) { random_state = state; }

number_range random_range_reach(std::int32_t low, std::int32_t high) {
  order_bounds(low, high);
  number_range range{low, high};
  if (range.high - range.low > largest_draw) range.high = range.low + largest_draw;
  return range;
}

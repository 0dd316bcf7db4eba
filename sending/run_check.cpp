// The numbers a run reads, checked before it starts.
#include "sending/run_check.h"

#include <cstdint>
#include <optional>

#include "runtime/text.h"

namespace {

bool whole_from(const std::string& text, std::int32_t least) {
  std::optional<std::int32_t> value = whole_number_of(text);
  return value && *value >= least;
}

}  // namespace

run_refusal check_run_numbers(const std::string& count, const std::string& interval,
                              const std::string& low, const std::string& high) {
  if (!whole_from(count, 1)) return run_refusal::count_not_whole;
  if (!whole_from(interval, 0)) return run_refusal::interval_not_whole;
  if (!whole_number_of(low) || !whole_number_of(high)) return run_refusal::range_not_whole;
  return run_refusal::none;
}

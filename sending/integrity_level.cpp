// Comparing the integrity levels of the chat and the program.
#include "sending/integrity_level.h"

bool target_runs_higher(std::optional<std::uint32_t> target_level,
                        std::optional<std::uint32_t> own_level) {
  return target_level && own_level && *target_level > *own_level;
}

#pragma once
// Windows drops synthetic keys aimed at a process of a higher integrity
// level than the sender's. Levels are the mandatory label's RID (0x2000
// medium, 0x3000 high, 0x4000 system). Portable.
#include <cstdint>
#include <optional>

// True only when both levels are known and the target's is the higher. An
// unknown level lets the run start: the target lock still keeps every key
// in the chat, and a refusal would leave the user with no way forward.
bool target_runs_higher(std::optional<std::uint32_t> target_level,
                        std::optional<std::uint32_t> own_level);

// The batch of key events for one chord, the held modifiers around it.
#include "runtime/key_batch.h"

#include <algorithm>

const std::uint8_t held_modifier_keys[8] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x5B, 0x5C};

namespace {

// Right Ctrl, right Alt and both Windows keys.
bool is_extended(std::uint8_t key) { return key == 0xA3 || key == 0xA5 || key == 0x5B || key == 0x5C; }
bool opens_menu(std::uint8_t key) { return key == 0xA4 || key == 0xA5 || key == 0x5B || key == 0x5C; }

void add(std::vector<key_stroke>& batch, std::uint8_t key, bool up) {
  batch.push_back({key, up, is_extended(key)});
}

void tap_mask(std::vector<key_stroke>& batch) {
  add(batch, menu_mask_key, false);
  add(batch, menu_mask_key, true);
}

}  // namespace

std::vector<key_stroke> compose_key_batch(const std::vector<int>& chord,
                                          bool (*held)(std::uint8_t key)) {
  std::vector<std::uint8_t> holding;
  for (std::uint8_t key : held_modifier_keys)
    if (held != nullptr && held(key)) holding.push_back(key);
  const bool mask = std::any_of(holding.begin(), holding.end(), opens_menu);

  std::vector<key_stroke> batch;
  if (mask) tap_mask(batch);
  for (std::uint8_t key : holding) add(batch, key, true);
  for (int key : chord)
    if (key != 0) add(batch, static_cast<std::uint8_t>(key), false);
  for (int key : chord)
    if (key != 0) add(batch, static_cast<std::uint8_t>(key), true);
  for (std::uint8_t key : holding) add(batch, key, false);
  // The user's own release of Alt or Win comes after a key now.
  if (mask) tap_mask(batch);
  return batch;
}

std::vector<key_stroke> ups_after_short_batch(const std::vector<key_stroke>& batch,
                                              std::size_t sent) {
  std::vector<std::uint8_t> down, held;  // down: in order of their downs
  for (std::size_t i = 0; i < sent && i < batch.size(); ++i) {
    const key_stroke& stroke = batch[i];
    down.erase(std::remove(down.begin(), down.end(), stroke.key), down.end());
    if (!stroke.up) down.push_back(stroke.key);
  }
  // A key whose first event is an up was the user's: pressed again, it is
  // down as the user has it.
  for (const key_stroke& stroke : batch)
    if (stroke.up && std::find_if(batch.begin(), batch.end(), [&](const key_stroke& s) {
                       return s.key == stroke.key;
                     })->up)
      held.push_back(stroke.key);
  std::vector<key_stroke> ups;
  for (auto key = down.rbegin(); key != down.rend(); ++key)
    if (std::find(held.begin(), held.end(), *key) == held.end()) add(ups, *key, true);
  return ups;
}

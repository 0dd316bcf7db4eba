#pragma once
// One batch of synthetic key events for a chord, so that the chat gets the
// chord and nothing the user holds mixes into it: a held Shift would turn
// Enter into Shift+Enter. Portable; the virtual-key codes are Windows'.
#include <cstdint>
#include <vector>

struct key_stroke {
  std::uint8_t key;
  bool up;
  bool extended;  // the key sits on the extended part of the keyboard
};

// The modifiers looked at, in the order they are released and pressed
// again: left and right Shift, Ctrl, Alt, Windows key.
extern const std::uint8_t held_modifier_keys[8];

// Unassigned virtual key, tapped where Alt or the Windows key is released
// or pressed again, so that neither opens a menu or the Start menu.
constexpr std::uint8_t menu_mask_key = 0xE8;

// Ups of the held modifiers (those of held_modifier_keys for which held is
// true), then the downs of chord in order and its ups in the same order,
// then the held modifiers down again. Zeros in chord are skipped.
std::vector<key_stroke> compose_key_batch(const std::vector<int>& chord,
                                          bool (*held)(std::uint8_t key));

// When only the first sent events of batch went in: the ups of keys that
// they left down and the user did not hold before the batch, in reverse
// order of their downs, so that no key stays pressed after a failed batch.
std::vector<key_stroke> ups_after_short_batch(const std::vector<key_stroke>& batch,
                                              std::size_t sent);

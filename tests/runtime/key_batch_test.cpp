#include "runtime/key_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> holding;
bool fake_held(std::uint8_t key) {
  return std::find(holding.begin(), holding.end(), key) != holding.end();
}

// "+11" a down, "-11" an up (hex virtual-key code), "*" extended.
std::string shown(const std::vector<key_stroke>& batch) {
  std::string text;
  for (const key_stroke& stroke : batch) {
    char one[8];
    std::snprintf(one, sizeof one, "%c%02X%s", stroke.up ? '-' : '+', stroke.key,
                  stroke.extended ? "*" : "");
    text += (text.empty() ? "" : " ") + std::string(one);
  }
  return text;
}

struct batch_case {
  std::vector<int> chord;
  std::vector<std::uint8_t> held;
  const char* batch;
};

TEST(ComposeKeyBatch, ReleasesHeldModifiersAroundTheChord) {
  const batch_case cases[] = {
      // The chord alone: downs in order, ups in the same order.
      {{0x11, 'V'}, {}, "+11 +56 -11 -56"},
      {{0x0D}, {}, "+0D -0D"},
      {{0x11, 0, 'V'}, {}, "+11 +56 -11 -56"},
      // A held Shift would make Shift+Enter.
      {{0x0D}, {0xA0}, "-A0 +0D -0D +A0"},
      {{0x0D}, {0xA1}, "-A1 +0D -0D +A1"},
      // Released in the fixed order, pressed again in it; right Ctrl is extended.
      {{0x11, 'V'}, {0xA3, 0xA1}, "-A1 -A3* +11 +56 -11 -56 +A1 +A3*"},
      // Alt and Win: a tap of the unassigned key before and after, so that
      // neither the menu nor the Start menu opens.
      {{0x0D}, {0xA4}, "+E8 -E8 -A4 +0D -0D +A4 +E8 -E8"},
      {{0x0D}, {0x5C, 0xA2}, "+E8 -E8 -A2 -5C* +0D -0D +A2 +5C* +E8 -E8"},
      {{0x11, 'V'},
       {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x5B, 0x5C},
       "+E8 -E8 -A0 -A1 -A2 -A3* -A4 -A5* -5B* -5C* +11 +56 -11 -56 "
       "+A0 +A1 +A2 +A3* +A4 +A5* +5B* +5C* +E8 -E8"},
      // A key that is no modifier the user holds changes nothing.
      {{0x0D}, {0x41, 0x10}, "+0D -0D"},
  };
  for (const batch_case& c : cases) {
    holding = c.held;
    EXPECT_EQ(shown(compose_key_batch(c.chord, fake_held)), c.batch) << c.batch;
  }
}

struct short_case {
  std::vector<std::uint8_t> held;
  std::size_t sent;
  const char* ups;
};

// Ctrl+V, with and without a held Shift and Alt, cut after sent events.
TEST(UpsAfterShortBatch, ReleaseWhatTheCutBatchLeftDown) {
  const short_case cases[] = {
      {{}, 0, ""},
      {{}, 1, "-11"},
      {{}, 2, "-56 -11"},
      {{}, 3, "-56"},
      {{}, 4, ""},
      // "+E8 -E8 -A0 -A4 +11 +56 -11 -56 +A0 +A4 +E8 -E8": the user's Shift
      // and Alt are theirs to release, pressed again or not.
      {{0xA0, 0xA4}, 1, "-E8"},
      {{0xA0, 0xA4}, 4, ""},
      {{0xA0, 0xA4}, 6, "-56 -11"},
      {{0xA0, 0xA4}, 9, ""},
      {{0xA0, 0xA4}, 11, "-E8"},
  };
  for (const short_case& c : cases) {
    holding = c.held;
    std::vector<key_stroke> batch = compose_key_batch({0x11, 'V'}, fake_held);
    EXPECT_EQ(shown(ups_after_short_batch(batch, c.sent)), c.ups) << c.held.size() << " " << c.sent;
  }
}

}  // namespace

#pragma once
// What the window tells the user when a send pasted nothing, when a run
// stopped early or never started, and when F5 or F6 could not be had.
// The texts are GBK, like the rest of the window. Portable.
#include <string>

#include "clipboard/send_skip.h"

// Why a run did not start, or ended before its count.
enum class run_refusal {
  none,
  own_window_in_front,  // F5 with no chat in front: this window, or none at all
  target_changed,       // the chat left the foreground during the run
  elevated_target,      // the chat runs at a higher integrity level
};

// The file name of a picture path: what follows its last backslash, found
// character by character, so that a GBK trail byte 0x5C is no separator.
std::string picture_file_name(const std::string& path);

// "" for send_skip::none and send_skip::stopped (the user ended the run);
// else which file and why.
std::string skip_notice(send_skip why, const std::string& path);
// "" for run_refusal::none.
std::string refusal_notice(run_refusal why);
// Names the keys another program holds; "" when both were registered.
std::string hotkeys_taken_notice(bool f5_taken, bool f6_taken);

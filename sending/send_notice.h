#pragma once
// What the window tells the user when a send pasted nothing, when a run
// stopped early or never started, and when F5 or F6 could not be had.
// The caption's notices are UTF-16, so that they name a file as the user
// sees it, whatever its name holds (Hangul, emoji, letters of any code
// page); the box about the keys is GBK like the window's other texts.
// Portable.
#include <string>
#include <vector>

#include "clipboard/send_skip.h"
#include "runtime/random.h"

// Why a run did not start, or ended before its count.
enum class run_refusal {
  none,
  own_window_in_front,  // F5 with no chat in front: this window, or none at all
  target_changed,       // the chat left the foreground during the run
  elevated_target,      // the chat runs at a higher integrity level
  count_not_whole,      // the send count is no whole number of at least 1
  interval_not_whole,   // the interval is no whole number of at least 0
  range_not_whole,      // a bound of the picture range is no whole number
  pictures_not_taken,   // the chat took no picture of three sends in a row
  keys_not_delivered,   // the system let fewer key events in than were sent
};

// "" for send_skip::none and send_skip::stopped (the user ended the run);
// else which file and why.
std::u16string skip_notice(send_skip why, const std::u16string& path);
// "" for run_refusal::none.
std::u16string refusal_notice(run_refusal why);
// Once a run: a send went on that another program had read, so that the
// chat's own read may have gone unheard.
std::u16string unheard_notice();
// No picture that a run can draw is in the folder: names the first and
// the last of them, or the one.
std::u16string no_picture_notice(number_range reach, const std::u16string& extension);
// Names the keys another program holds; "" when both were registered.
std::string hotkeys_taken_notice(bool f5_taken, bool f6_taken);
// What the user's guide must explain: every caption notice, the skip
// notices for a picture at picture_path and the refusal for a range with
// no picture, as the functions above give them ...
std::vector<std::u16string> caption_notice_texts(const std::u16string& picture_path,
                                                number_range missing, const std::u16string& extension);
// ... and every text of the box about the keys (GBK).
std::vector<std::string> hotkeys_notice_texts();

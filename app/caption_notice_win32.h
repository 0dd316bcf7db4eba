#pragma once
// The send run's notice in the main window: whole in the notice label, in
// place of the help text, and its short form (up to its first "：") at the
// caption's tail, where the taskbar button shows it too. The layout and
// the counter's text stay as they are.
#include <string>

// "" takes the notice away: the help text and the caption come back.
void show_caption_notice(const std::u16string& notice);
// What a notice leaves at the caption's tail.
std::u16string caption_short_form(const std::u16string& notice);

#pragma once
// The tail of the main window's caption: a notice of the send run, shown
// in place of an earlier one, leaving the layout and the counter's text as
// they are.
#include <string>

// "" gives the caption back as it was.
void show_caption_notice(const std::u16string& notice);

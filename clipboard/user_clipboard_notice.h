#pragma once
// The box's text when the user's clipboard could not be given back at the
// program's end (GBK, as the program's other boxes). Portable, so that the
// user's guide is checked against it.
const char* user_clipboard_lost_notice();

#pragma once
// The tail of the main window's caption says why a send pasted nothing or
// why a run stopped or did not start. It is seen at a glance, on the
// window and on its taskbar button, while the user looks at the chat, and
// it leaves the layout and the counter's text as they are.
#include <string>

#include "sending/send_notice.h"

// Puts notice at the caption's tail, in place of an earlier one; "" gives
// the caption back as it was.
void show_notice(const std::u16string& notice);
void show_skip_notice(send_skip why, const std::wstring& path);
void show_refusal_notice(run_refusal why);
void clear_notice();

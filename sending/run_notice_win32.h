#pragma once
// The notices of the send run: why a send pasted nothing, why a run stopped
// or did not start. The window shows them at its caption's tail (seen at a
// glance, on the window and on its taskbar button, while the user looks at
// the chat), through run_window.
#include <string>

#include "sending/send_notice.h"

// Shows notice in place of an earlier one; "" takes it away.
void show_notice(const std::u16string& notice);
void show_skip_notice(send_skip why, const std::wstring& path);
void show_refusal_notice(run_refusal why);
void clear_notice();
// Takes away a skip notice, once a later send went; any other notice stays.
void clear_skip_notice();

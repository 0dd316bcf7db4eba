// The send run's notices, shown through run_window.
#include "sending/run_notice_win32.h"

#include "runtime/wide_text_win32.h"
#include "sending/run_window_win32.h"

void show_notice(const std::u16string& notice) { current_run_window().show_notice(notice); }

void show_skip_notice(send_skip why, const std::wstring& path) {
  show_notice(skip_notice(why, utf16_of(path)));
}

void show_refusal_notice(run_refusal why) { show_notice(refusal_notice(why)); }

void clear_notice() { show_notice({}); }

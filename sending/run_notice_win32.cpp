// The send run's notices, shown through run_window.
#include "sending/run_notice_win32.h"

#include "runtime/wide_text_win32.h"
#include "sending/run_window_win32.h"

namespace {

bool skip_shown = false;

}  // namespace

void show_notice(const std::u16string& notice) {
  skip_shown = false;
  current_run_window().show_notice(notice);
}

void show_skip_notice(send_skip why, const std::wstring& path) {
  show_notice(skip_notice(why, utf16_of(path)));
  skip_shown = true;
}

void clear_skip_notice() {
  if (skip_shown) clear_notice();
}

void show_refusal_notice(run_refusal why) { show_notice(refusal_notice(why)); }

void clear_notice() { show_notice({}); }

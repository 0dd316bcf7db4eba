// The run_window the send run uses, with every call made safe to call.
#include "sending/run_window_win32.h"

namespace {

HWND no_handle() { return nullptr; }
run_settings no_settings() { return {}; }
void no_lock(bool) {}
void no_count(std::int32_t) {}
void no_notice(const std::u16string&) {}
void no_progress(std::int64_t, std::int64_t) {}
void no_clear() {}
void no_stop(std::int64_t, std::int64_t) {}

run_window window;

// Every call can be made: what the window left unset does nothing.
run_window completed(run_window given) {
  if (!given.handle) given.handle = no_handle;
  if (!given.read_settings) given.read_settings = no_settings;
  if (!given.lock_settings) given.lock_settings = no_lock;
  if (!given.show_count) given.show_count = no_count;
  if (!given.show_notice) given.show_notice = no_notice;
  if (!given.show_progress) given.show_progress = no_progress;
  if (!given.clear_progress) given.clear_progress = no_clear;
  if (!given.show_stop) given.show_stop = no_stop;
  return given;
}

}  // namespace

void set_run_window(const run_window& given) { window = completed(given); }

const run_window& current_run_window() {
  if (!window.handle) window = completed(window);
  return window;
}

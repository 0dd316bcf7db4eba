#pragma once
// What the send run reads from the window that starts it and shows on it:
// a small set of calls that the window fills, so that the run knows no
// control of its own.
#include <windows.h>

#include <cstdint>
#include <string>

// The run's settings as typed, read anew at each use: the numbers as the
// program's text (GBK), the extension exactly as typed.
struct run_settings {
  std::string count, interval, low, high;
  std::wstring extension;
};

struct run_window {
  // The window whose keys start and stop runs; null once it is gone.
  HWND (*handle)() = nullptr;
  run_settings (*read_settings)() = nullptr;
  // true while a run goes: the settings cannot be changed.
  void (*lock_settings)(bool locked) = nullptr;
  // The pictures sent so far.
  void (*show_count)(std::int32_t sent) = nullptr;
  // A notice at the caption's tail; "" gives the caption back.
  void (*show_notice)(const std::u16string& notice) = nullptr;
  // The run's sends done out of its count, and its end.
  void (*show_progress)(std::int64_t done, std::int64_t count) = nullptr;
  void (*clear_progress)() = nullptr;
  // The run stopped by itself (the chat left the front, took no picture
  // three times in a row, or refused the keys), done sends out of count:
  // the window asks for the user's eye until it is activated.
  void (*show_stop)(std::int64_t done, std::int64_t count) = nullptr;
};
void set_run_window(const run_window& window);
// The calls set; each one unset does nothing (handle: null).
const run_window& current_run_window();

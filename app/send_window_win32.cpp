// The main window's controls filled into the send run's run_window.
#include "app/send_window_win32.h"

#include "app/caption_notice_win32.h"
#include "app/controls_win32.h"
#include "app/main_window_win32.h"
#include "runtime/text.h"
#include "sending/taskbar_flash_win32.h"
#include "sending/taskbar_progress_win32.h"

namespace {

HWND main_handle() { return main_window; }

// 编辑框1 send count, 2 interval, 3 and 4 the bounds, 5 the extension.
run_settings read_boxes() {
  return {get_text(编辑框1), get_text(编辑框2), get_text(编辑框3), get_text(编辑框4),
          get_wide_text(编辑框5)};
}

void lock_boxes(bool locked) {
  for (HWND box : {编辑框1, 编辑框2, 编辑框3, 编辑框4, 编辑框5}) set_disabled(box, locked);
}

void show_sent_count(std::int32_t sent) { set_text(标签3, "当前已发送：" + int_to_text(sent)); }

// A run under way no longer asks for the eye that an earlier stop asked for.
void show_progress(std::int64_t done, std::int64_t count) {
  stop_flashing(main_window);
  show_run_progress(main_window, done, count);
}

void clear_progress() { clear_run_progress(main_window); }

// A stop seen from the chat: the taskbar button flashes, its bar turns red.
void show_stop(std::int64_t done, std::int64_t count) {
  show_run_stopped(main_window, done, count);
  flash_until_active(main_window);
}

}  // namespace

run_window main_run_window() {
  run_window window;
  window.handle = main_handle;
  window.read_settings = read_boxes;
  window.lock_settings = lock_boxes;
  window.show_count = show_sent_count;
  window.show_notice = show_caption_notice;
  window.show_progress = show_progress;
  window.clear_progress = clear_progress;
  window.show_stop = show_stop;
  return window;
}

void allow_main_window_taskbar_message() {
  allow_taskbar_button_message(main_window, taskbar_button_created_message());
}

void on_main_window_taskbar_button() { on_taskbar_button_created(main_window); }

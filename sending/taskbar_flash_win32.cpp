// Flashing the window until the user brings it to the front.
#include "sending/taskbar_flash_win32.h"

namespace {

window_flasher_function flasher = nullptr;
// The window flash_until_active last started on; the system may have ended
// its flash since.
HWND flashed_window = nullptr;

void flash(HWND window, DWORD flags) {
  FLASHWINFO info = {sizeof info, window, flags, 0, 0};
  if (flasher) flasher(&info);
  else FlashWindowEx(&info);
}

}  // namespace

void set_window_flasher(window_flasher_function given) { flasher = given; }

void flash_until_active(HWND window) {
  if (!window) return;
  flash(window, FLASHW_ALL | FLASHW_TIMERNOFG);
  flashed_window = window;
}

void stop_flashing(HWND window) {
  if (!window || window != flashed_window) return;
  flashed_window = nullptr;
  flash(window, FLASHW_STOP);
}

// The notice at the main window's caption tail, and the caption without it.
#include "app/caption_notice_win32.h"

#include <windows.h>

#include "app/controls_win32.h"
#include "runtime/wide_text_win32.h"

namespace {

// The caption without a notice, kept while one is shown on that window.
std::wstring plain_caption;
HWND noticed_window = nullptr;

std::wstring caption_now() {
  int length = GetWindowTextLengthW(main_window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(main_window, &text[0], length + 1)));
  return text;
}

}  // namespace

void show_caption_notice(const std::u16string& notice) {
  bool notice_shown = noticed_window && noticed_window == main_window;
  noticed_window = nullptr;
  if (!main_window || !IsWindow(main_window)) return;
  if (notice.empty()) {
    if (notice_shown) SetWindowTextW(main_window, plain_caption.c_str());
    return;
  }
  if (!notice_shown) plain_caption = caption_now();
  noticed_window = main_window;
  SetWindowTextW(main_window, (plain_caption + L" - " + wide_of(notice)).c_str());
}

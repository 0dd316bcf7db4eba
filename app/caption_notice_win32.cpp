// The notice in the notice label and at the main window's caption tail.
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

// The label takes the help text's place while it shows a notice.
void show_in_label(const std::u16string& notice) {
  if (!标签2) return;
  SetWindowTextW(标签2, wide_of(notice).c_str());
  InvalidateRect(标签2, nullptr, FALSE);
  ShowWindow(标签2, notice.empty() ? SW_HIDE : SW_SHOWNA);
  if (透明标签6) ShowWindow(透明标签6, notice.empty() ? SW_SHOWNA : SW_HIDE);
}

}  // namespace

std::u16string caption_short_form(const std::u16string& notice) {
  return notice.substr(0, notice.find(u'：'));
}

void show_caption_notice(const std::u16string& notice) {
  bool notice_shown = noticed_window && noticed_window == main_window;
  noticed_window = nullptr;
  if (!main_window || !IsWindow(main_window)) return;
  show_in_label(notice);
  if (notice.empty()) {
    if (notice_shown) SetWindowTextW(main_window, plain_caption.c_str());
    return;
  }
  if (!notice_shown) plain_caption = caption_now();
  noticed_window = main_window;
  SetWindowTextW(main_window, (plain_caption + L" - " + wide_of(caption_short_form(notice))).c_str());
}

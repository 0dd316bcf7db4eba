// The notice label's class and painting.
#include "app/notice_label_win32.h"

#include "app/notice_lines.h"
#include "app/window_parts_win32.h"
#include "runtime/wide_text_win32.h"

namespace {

std::size_t fit_in_dc(const char16_t* text, std::size_t length, int width, void* context) {
  INT fitting = 0;
  SIZE extent = {};
  if (!GetTextExtentExPointW(static_cast<HDC>(context), reinterpret_cast<const wchar_t*>(text),
                             static_cast<int>(length), width, &fitting, nullptr, &extent))
    return length;
  return static_cast<std::size_t>(fitting);
}

std::u16string window_text(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, &text[0], length + 1)));
  return utf16_of(text);
}

// The face colour first, then the lines from the top, each a line's
// height below the one before.
void paint_notice(HWND label) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(label, &paint);
  RECT area;
  GetClientRect(label, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (const control_description* description = find_control(label)) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, description->text_colour);
    HGDIOBJ old_font = SelectObject(dc, control_font(description->font));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    int top = 0;
    for (const std::u16string& line : notice_label_lines(dc, window_text(label), area.right)) {
      TextOutW(dc, 0, top, reinterpret_cast<const wchar_t*>(line.data()), static_cast<int>(line.size()));
      top += metrics.tmHeight;
    }
    SelectObject(dc, old_font);
  }
  EndPaint(label, &paint);
}

}  // namespace

LRESULT CALLBACK notice_label_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint_notice(window);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

std::vector<std::u16string> notice_label_lines(HDC dc, const std::u16string& notice, int width) {
  return notice_lines(notice, width, fit_in_dc, dc);
}

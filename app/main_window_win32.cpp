// The main window: its class, its procedure and how it is built.
#include "app/main_window_win32.h"

#include <string>

#include "app/controls_win32.h"
#include "runtime/holders_win32.h"
#include "app/window_dpi_win32.h"
#include "app/window_geometry.h"
#include "app/window_parts_win32.h"
#include "runtime/wide_text_win32.h"

window_created_handler window_created_event = nullptr;
label_press_handler contact_press_event = nullptr;
window_created_handler taskbar_button_created_event = nullptr;

namespace {

const wchar_t main_window_class[] = L"QQSendMainWindow";
HCURSOR hand_cursor = nullptr;
icon_holder big_icon;
icon_holder small_icon;

LRESULT on_dpi_changed(HWND window, int dpi, const RECT& suggested);

// Only the contact label has its own cursor; elsewhere the class cursors.
LRESULT on_set_cursor(HWND window, WPARAM wparam, LPARAM lparam) {
  if (reinterpret_cast<HWND>(wparam) == 标签1 && LOWORD(lparam) == HTCLIENT && hand_cursor) {
    SetCursor(hand_cursor);
    return TRUE;
  }
  return DefWindowProcW(window, WM_SETCURSOR, wparam, lparam);
}

LRESULT on_edit_colour(HDC dc) {
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

void on_destroy() {
  for (std::size_t i = 0; i < control_count; ++i) *control_table[i].handle = nullptr;
  main_window = nullptr;
  forget_focus();
  release_control_fonts();
  big_icon.reset();
  small_icon.reset();
  PostQuitMessage(0);
}

LRESULT CALLBACK main_window_procedure(HWND window, UINT message, WPARAM wparam,
                                       LPARAM lparam) {
  if (message == taskbar_button_created_message() && taskbar_button_created_event)
    taskbar_button_created_event();
  switch (message) {
    case WM_SETCURSOR:
      return on_set_cursor(window, wparam, lparam);
    case WM_CTLCOLOREDIT:
      return on_edit_colour(reinterpret_cast<HDC>(wparam));
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) remember_focus();
      break;
    case WM_SETFOCUS:
      restore_focus();
      return 0;
    case WM_NCCREATE:
      scale_non_client_area(window);
      break;
    case WM_DPICHANGED:
      return on_dpi_changed(window, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
    case WM_DESTROY:
      on_destroy();
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HICON program_icon(int size, UINT flags) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"DEFAULT_ICON", IMAGE_ICON,
                                       size, size, flags));
}

// The icon file's own image for the title bar and for the task bar at this
// dpi, so that neither is a scaled copy of another size. The old icons go
// once the window has the new ones.
void set_window_icons(int dpi) {
  icon_holder old_big, old_small;
  old_big.swap(big_icon);
  old_small.swap(small_icon);
  big_icon.reset(program_icon(system_metric_for_dpi(SM_CXICON, dpi), 0));
  small_icon.reset(program_icon(system_metric_for_dpi(SM_CXSMICON, dpi), 0));
  SendMessageW(main_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon.get()));
  SendMessageW(main_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon.get()));
}

bool register_main_class(HINSTANCE instance) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = main_window_procedure;
  wc.hInstance = instance;
  wc.hIcon = program_icon(0, LR_DEFAULTSIZE | LR_SHARED);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = main_window_class;
  return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

window_origin screen_centre(int dpi) {
  return centred_origin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), dpi);
}

// The window is made at the system's dpi; where it landed on a monitor of
// another one (per-monitor scales changed since logon), it is centred anew.
void set_outer_size(int made_at, int dpi) {
  RECT outer;
  GetWindowRect(main_window, &outer);
  window_size size = main_window_size(dpi);
  if (dpi != made_at) {
    window_origin origin = screen_centre(dpi);
    outer.left = origin.left;
    outer.top = origin.top;
  } else if (outer.right - outer.left == size.width && outer.bottom - outer.top == size.height) {
    return;
  }
  SetWindowPos(main_window, nullptr, outer.left, outer.top, size.width, size.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

bool create_frame(HINSTANCE instance) {
  int made_at = system_dpi();
  window_origin origin = screen_centre(made_at);
  window_size size = main_window_size(made_at);
  main_window = CreateWindowExW(0, main_window_class, gbk_to_wide(design_caption).c_str(),
                                WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                origin.left, origin.top, size.width, size.height, nullptr,
                                nullptr, instance, nullptr);
  if (!main_window) return false;
  set_outer_size(made_at, window_dpi(main_window));
  set_window_icons(window_dpi(main_window));
  return true;
}

const wchar_t* own_class(control_kind kind) {
  switch (kind) {
    case control_kind::label: return label_class;
    case control_kind::transparent_label: return transparent_label_class;
    case control_kind::notice_label: return notice_label_class;
    default: return picture_box_class;
  }
}

// Edit boxes are wide windows of the system class, so that they hold any
// character the user types or pastes (an extension, a name), whatever the
// system's ANSI code page. The program's own controls take wide texts too.
HWND create_control(HINSTANCE instance, std::size_t index, int dpi) {
  const control_description& description = control_table[index];
  design_rect place = control_rect(index, dpi);
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | description.style;
  HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + index));
  if (description.kind == control_kind::edit_box) {
    std::wstring text = gbk_to_wide(description.text);
    HWND box = CreateWindowExW(description.ex_style, L"EDIT", text.c_str(), style, place.left,
                               place.top, place.width, place.height, main_window, menu,
                               instance, nullptr);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(control_font(control_font_kind::gui)), 0);
    return box;
  }
  if (description.kind == control_kind::picture_box) prepare_badge(instance, dpi);
  return CreateWindowExW(description.ex_style, own_class(description.kind),
                         gbk_to_wide(description.text).c_str(), style, place.left, place.top,
                         place.width, place.height, main_window, menu, instance, nullptr);
}

// Bottom of the table first, so that 图片框1 comes last.
void create_controls(HINSTANCE instance, int dpi) {
  for (std::size_t i = control_count; i-- > 0;)
    *control_table[i].handle = create_control(instance, i, dpi);
}

void place_controls(int dpi) {
  for (std::size_t i = 0; i < control_count; ++i) {
    design_rect place = control_rect(i, dpi);
    SetWindowPos(*control_table[i].handle, nullptr, place.left, place.top, place.width,
                 place.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The window moved to a monitor of another scale: it takes the place the
// system suggests, and everything inside is laid out, drawn and lettered
// anew for the new dpi.
LRESULT on_dpi_changed(HWND window, int dpi, const RECT& suggested) {
  SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  make_control_fonts(dpi);
  place_controls(dpi);
  prepare_badge(GetModuleHandleW(nullptr), dpi);
  set_window_icons(dpi);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return 0;
}

// Each control goes just beneath the one before it in the table.
void stack_controls() {
  HWND above = HWND_TOP;
  for (std::size_t i = 0; i < control_count; ++i) {
    HWND control = *control_table[i].handle;
    SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control;
  }
}

// The notice label shows only while there is a notice.
void show_controls() {
  for (std::size_t i = 0; i < control_count; ++i)
    if (control_table[i].kind != control_kind::notice_label)
      ShowWindow(*control_table[i].handle, SW_SHOWNA);
}

}  // namespace

UINT taskbar_button_created_message() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
  return message;
}

bool build_main_window() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  forget_focus();
  if (!register_main_class(instance) || !register_control_classes(instance)) return false;
  if (!create_frame(instance)) return false;
  int dpi = window_dpi(main_window);
  make_control_fonts(dpi);
  create_controls(instance, dpi);
  stack_controls();
  hand_cursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
  show_controls();
  if (window_created_event) window_created_event();
  if (main_window && IsWindow(main_window)) {
    ShowWindow(main_window, SW_SHOW);
    SetForegroundWindow(main_window);
  }
  return true;
}

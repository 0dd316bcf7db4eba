/*
 * Builds the program's real main window in the test process, drives it with synthetic keyboard
 * input, and reads back its state for the tests to compare. build_window sets the created handler
 * and the key pretranslator before build_main_window. It then pumps messages so the first show and
 * paints finish; destroy_window drains the queue and clears the event pointers so the next test
 * starts clean. capture_client and pixels_in give row-major 0x00RRGGBB pixels for paint checks.
 * misplaced_controls, cut_captions and cut_notices compare the live controls with control_table
 * and control_places, and return empty strings when nothing is wrong.
 */
#include "tests/app/window_fixture_win32.h"

#include <algorithm>

#include "app/caption_notice_win32.h"
#include "app/controls_win32.h"
#include "app/main_window_win32.h"
#include "app/notice_label_win32.h"
#include "app/window_parts_win32.h"
#include "runtime/runtime_win32.h"
#include "runtime/wide_text_win32.h"
#include "sending/send_notice.h"

// The signed difference keeps the deadline check right when GetTickCount wraps. The do-while
// processes events at least once, even for 0 ms.
void pump(int ms) {
  DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    process_events();
    Sleep(5);
  } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

// The handler and the pretranslator must be set before the build, so the created event fires
// during it and keys like Tab and Esc are filtered as the program's own loop filters them. Returns
// nullptr when the build fails.
HWND build_window(void (*created)()) {
  window_created_event = created;
  set_message_pretranslator(pretranslate_window_keys);
  if (!build_main_window()) return nullptr;
  pump(300);
  return main_window;
}

// Draining the queue discards a WM_QUIT posted by an Esc close, so it cannot end the next test's
// message loop early.
void destroy_window() {
  if (main_window) DestroyWindow(main_window);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  window_created_event = nullptr;
  contact_press_event = nullptr;
}

namespace {

// The scan code is taken from the virtual key with MapVirtualKeyA, so the synthetic event carries
// both.
INPUT key_input(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

// For {VK_SHIFT} and VK_TAB, the order is Shift down, Tab down, Tab up, Shift up. All events go in
// one SendInput call, so no other input can slip between them; the pump then lets the window
// handle them.
void press(WORD key, const std::vector<WORD>& modifiers) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(key_input(m, false));
  inputs.push_back(key_input(key, false));
  inputs.push_back(key_input(key, true));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
    inputs.push_back(key_input(*it, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  pump(60);
}

// Unicode key packets: the X keyboard map of the test display lacks some
// shifted signs, and a packet passes the same message path as a real key.
void type_text(const std::string& text) { type_wide_text(std::wstring(text.begin(), text.end())); }

// Each unit is sent as a KEYEVENTF_UNICODE down and up pair, with the unit in wScan and no virtual
// key. A character outside the BMP therefore arrives as two separate surrogate packets.
void type_wide_text(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
      inputs[i].type = INPUT_KEYBOARD;
      inputs[i].ki.wScan = static_cast<WORD>(c);
      inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, inputs, sizeof(INPUT));
    pump(20);
  }
}

// UpdateWindow makes pending paints happen before the copy. A negative biHeight makes the DIB
// top-down, so row 0 is the top row.
window_capture capture_client() {
  window_capture capture;
  UpdateWindow(main_window);
  RECT area;
  GetClientRect(main_window, &area);
  capture.width = area.right;
  capture.height = area.bottom;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = capture.width;
  info.bmiHeader.biHeight = -capture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC window_dc = GetDC(main_window);
  HDC memory_dc = CreateCompatibleDC(window_dc);
  HBITMAP bitmap = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory_dc, bitmap);
  BitBlt(memory_dc, 0, 0, capture.width, capture.height, window_dc, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  capture.pixels.assign(first, first + capture.width * capture.height);
  // The old object is selected back before the bitmap is deleted, so it is never deleted while
  // still selected.
  SelectObject(memory_dc, old);
  DeleteObject(bitmap);
  DeleteDC(memory_dc);
  ReleaseDC(main_window, window_dc);
  return capture;
}

// Parts of the rectangle outside the client area (透明标签6 reaches below
// it) are left out.
std::vector<std::uint32_t> pixels_in(const window_capture& capture, const RECT& area) {
  std::vector<std::uint32_t> pixels;
  // Both bounds are clamped to the capture, and right and bottom are exclusive. A rectangle lying
  // wholly outside yields an empty vector.
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(capture.height, static_cast<int>(area.bottom)); ++y)
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(capture.width, static_cast<int>(area.right)); ++x)
      pixels.push_back(capture.at(x, y));
  return pixels;
}

// GetWindowRect gives screen coordinates, including any control border. MapWindowPoints from the
// desktop (nullptr) converts both corners, read as two POINTs, into the main window's client
// coordinates.
RECT client_rect_of(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, main_window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// COLORREF is stored as 0x00BBGGRR. rgb_of reorders it to 0x00RRGGBB to match the captured pixels;
// for example, RGB(1, 2, 3) becomes 0x010203.
std::uint32_t rgb_of(COLORREF colour) {
  return static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
         static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

std::string misplaced_controls(int dpi) {
  std::string misplaced;
  // Each control_table entry is named from control_places at the same index, so both tables must
  // keep one order.
  for (std::size_t i = 0; i < control_count; ++i) {
    design_rect want = control_rect(i, dpi);
    RECT got = client_rect_of(*control_table[i].handle);
    if (got.left != want.left || got.top != want.top || got.right - got.left != want.width ||
        got.bottom - got.top != want.height)
      misplaced += std::string(control_places[i].name) + ": " + std::to_string(got.left) + ", " +
                   std::to_string(got.top) + ", " + std::to_string(got.right - got.left) +
                   " x " + std::to_string(got.bottom - got.top) + "\n";
  }
  return misplaced;
}

// Measured up to the right edge of the last glyph's ink.
std::string cut_captions() {
  std::string cut;
  for (std::size_t i = 0; i < control_count; ++i) {
    const control_description& description = control_table[i];
    HWND control = *description.handle;
    // Edit boxes, picture boxes and controls not painted with DT_SINGLELINE are skipped, because
    // only one-line captions can be cut rather than wrapped.
    if (description.kind == control_kind::edit_box || description.kind == control_kind::picture_box ||
        !(description.draw_flags & DT_SINGLELINE))
      continue;
    wchar_t text[256] = {};
    int length = GetWindowTextW(control, text, 256);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, control_font(description.font));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, text, length, &extent);
    // The blank after the last glyph (the right half of a full-width colon)
    // is no part of what shows.
    ABC last = {};
    // abcC is the blank after the last glyph's ink. It is subtracted only when positive, so a
    // glyph whose ink overhangs its cell is measured whole.
    if (length > 0 && GetCharABCWidthsW(dc, text[length - 1], text[length - 1], &last) &&
        last.abcC > 0)
      extent.cx -= last.abcC;
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    RECT area;
    GetClientRect(control, &area);
    if (extent.cx > area.right || extent.cy > area.bottom)
      cut += std::string(control_places[i].name) + ": " + std::to_string(extent.cx) + " x " +
             std::to_string(extent.cy) + " in " + std::to_string(area.right) + " x " +
             std::to_string(area.bottom) + "\n";
  }
  return cut;
}

namespace {

// Why the notice shown now is not whole in the notice label; "" when it is.
std::string why_cut(const std::u16string& notice) {
  // The first two checks and the text check return a single reason at once. The line and height
  // checks after them add up all their reasons.
  if (!IsWindowVisible(标签2)) return "the label is hidden";
  if (IsWindowVisible(透明标签6)) return "the help text shows beside it";
  wchar_t text[512] = {};
  GetWindowTextW(标签2, text, 512);
  if (text != wide_of(notice)) return "the label holds another text";
  RECT label, client;
  GetClientRect(标签2, &label);
  GetClientRect(main_window, &client);
  // What of the label lies inside the main window's client area.
  const int visible_height = std::min<LONG>(label.bottom, client.bottom - client_rect_of(标签2).top);
  HDC dc = GetDC(标签2);
  HGDIOBJ old = SelectObject(dc, control_font(control_font_kind::help));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  // Lines are split by notice_label_lines, with the help font and the label's width that the
  // notice is painted with. So each line's extent checked below is what gets drawn.
  std::vector<std::u16string> lines = notice_label_lines(dc, notice, label.right);
  std::u16string joined;
  std::string why;
  for (const std::u16string& line : lines) {
    joined += line;
    SIZE extent = {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(line.data()), static_cast<int>(line.size()), &extent);
    if (extent.cx > label.right)
      why += "a line " + std::to_string(extent.cx) + " wide in " + std::to_string(label.right) + "; ";
  }
  SelectObject(dc, old);
  ReleaseDC(标签2, dc);
  // Joining the lines must give back the whole notice; otherwise some characters were dropped at a
  // break.
  if (joined != notice) why += "the lines leave out some of it; ";
  // For example, three lines with a tmHeight of 16 need 48 pixels of visible height.
  const int height = static_cast<int>(lines.size()) * metrics.tmHeight;
  if (height > visible_height)
    why += std::to_string(lines.size()) + " lines " + std::to_string(height) + " high in " +
           std::to_string(visible_height) + "; ";
  return why;
}

}  // namespace

std::string cut_notices() {
  std::string cut;
  for (const std::u16string& notice :
       caption_notice_texts(u"D:\\群里的图片\\32767.jpeg", {10000, 32767}, u".jpeg")) {
    show_caption_notice(notice);
    pump(20);
    std::string why = why_cut(notice);
    if (!why.empty()) cut += wide_to_utf8(wide_of(notice)) + ": " + why + "\n";
  }
  // After the loop the empty notice is shown, so the label no longer holds the last sample.
  show_caption_notice(u"");
  return cut;
}

// A negative lfHeight is a character height, as the design fonts use, for example −12 at 96 dpi.
LONG font_height(HFONT font) {
  LOGFONTW description = {};
  GetObjectW(font, sizeof description, &description);
  return description.lfHeight;
}

#pragma once
// Builds the real main window in the test process and drives it with real
// input (SendInput) inside Wine's virtual desktop.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Messages handled as the program's loop handles them, for ms milliseconds.
void pump(int ms = 150);

// The main window built with the given created handler; nullptr on failure.
HWND build_window(void (*created)() = nullptr);
// Destroys what is left of the window and drops its WM_QUIT.
void destroy_window();

// Real key presses; modifiers are held around the key.
void press(WORD key, const std::vector<WORD>& modifiers = {});
// Types ASCII text character by character.
void type_text(const std::string& text);
// Types any text, one UTF-16 unit a key packet (a surrogate pair as two).
void type_wide_text(const std::wstring& text);
// The main window's client area as opaque 0x00RRGGBB pixels, rows top first.
struct window_capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
};
window_capture capture_client();
// Pixels of a rectangle of the client area, row by row.
std::vector<std::uint32_t> pixels_in(const window_capture& capture, const RECT& area);

// A control's rectangle in the main window's client coordinates.
RECT client_rect_of(HWND control);
std::uint32_t rgb_of(COLORREF colour);

// Each control whose rectangle is not the table's scaled to this dpi, as
// "name: actual rectangle" lines; empty when all are in place.
std::string misplaced_controls(int dpi);
// The one-line captions whose text, measured in the font the control paints
// with up to the last glyph's ink, is wider or taller than the control:
// "name: w x h in w x h" lines.
std::string cut_captions();
// Every notice the send run can show (caption_notice_texts, for a
// picture and a range as wide as users' are), each shown in turn in the
// notice label: those that are not whole in it, not all drawn, or not
// in the place of the help text, as "notice: why" lines; empty when all are.
std::string cut_notices();
// The height of a font (negative: a character height).
LONG font_height(HFONT font);

#pragma once
// Where the main window and its controls go, at the design's 96 dpi and
// scaled to any other: outer size, place at start, control rectangles and
// font heights. Portable.
#include <cstddef>

const int design_dpi = 96;
const int main_window_width = 380;
const int main_window_height = 236;

struct window_origin {
  int left;
  int top;
};

struct window_size {
  int width;
  int height;
};

// A rectangle as the design gives it: left and top in the main window's
// client area, then width and height.
struct design_rect {
  int left, top, width, height;
};

// value × to_dpi ÷ from_dpi, rounded to the nearest integer, halves away
// from zero (as MulDiv rounds), so that −12 and 12 scale alike.
int scale_between(int value, int from_dpi, int to_dpi);
// A design value (at 96 dpi) for a window of this dpi.
int scale_for_dpi(int value, int dpi);
design_rect scale_rect(const design_rect& rect, int dpi);

// The outer size of the main window at this dpi.
window_size main_window_size(int dpi);
// (screen − window) / 2 for each axis, truncated towards zero, for the
// window's outer size at this dpi.
window_origin centred_origin(int screen_width, int screen_height, int dpi = design_dpi);

// The character height (a negative font height) of the link and help fonts.
int label_font_height(int dpi);

// The controls' design rectangles, in the stacking order of the control
// table, topmost first: entry i belongs to the table's entry i.
struct control_place {
  const char* name;
  design_rect rect;
};
const std::size_t control_place_count = 15;
extern const control_place control_places[control_place_count];

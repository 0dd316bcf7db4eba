// Window placement and the scaling of the designed layout to a dpi.
#include "app/window_geometry.h"

#include <cstdint>

int scale_between(int value, int from_dpi, int to_dpi) {
  if (from_dpi <= 0) return value;
  std::int64_t product = static_cast<std::int64_t>(value) * to_dpi;
  std::int64_t half = from_dpi / 2;
  return static_cast<int>(product >= 0 ? (product + half) / from_dpi
                                       : (product - half) / from_dpi);
}

int scale_for_dpi(int value, int dpi) { return scale_between(value, design_dpi, dpi); }

// Each of the four scaled on its own: every edge lands on the nearest pixel
// of its own design place.
design_rect scale_rect(const design_rect& rect, int dpi) {
  return {scale_for_dpi(rect.left, dpi), scale_for_dpi(rect.top, dpi),
          scale_for_dpi(rect.width, dpi), scale_for_dpi(rect.height, dpi)};
}

window_size main_window_size(int dpi) {
  return {scale_for_dpi(main_window_width, dpi), scale_for_dpi(main_window_height, dpi)};
}

// C++ integer division truncates towards zero, as the placement rule asks,
// also for a screen smaller than the window.
window_origin centred_origin(int screen_width, int screen_height, int dpi) {
  window_size size = main_window_size(dpi);
  return {(screen_width - size.width) / 2, (screen_height - size.height) / 2};
}

int label_font_height(int dpi) { return scale_for_dpi(-12, dpi); }

const control_place control_places[control_place_count] = {
    {"图片框1", {172, 94, 32, 40}},   {"标签1", {304, 180, 61, 20}},
    {"透明标签6", {9, 113, 279, 112}}, {"透明标签5", {47, 56, 56, 24}},
    {"透明标签4", {24, 24, 80, 24}},   {"编辑框5", {262, 57, 89, 23}},
    {"透明标签3", {206, 58, 56, 24}},  {"透明标签2", {298, 30, 16, 16}},
    {"编辑框4", {310, 24, 40, 24}},    {"编辑框3", {262, 24, 32, 24}},
    {"透明标签1", {206, 24, 56, 24}},  {"标签3", {206, 94, 146, 32}},
    {"编辑框2", {103, 58, 88, 24}},    {"编辑框1", {104, 24, 86, 24}},
    // The notice: below the badge and the counter, in the help text's
    // place, above the contact link's bottom; four lines of the help font.
    {"标签2", {9, 138, 279, 62}},
};

#pragma once
// The badge of the picture box: decoded from PNG bytes with libpng and
// blended over a background colour by its alpha channel. Portable.
#include <cstddef>
#include <cstdint>
#include <vector>

struct rgba_picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top first, R G B A, straight alpha
};

// Any PNG (palette, grey, 16-bit, with or without alpha) becomes 8-bit RGBA.
// false, with the picture left empty, for bytes that are no valid PNG.
bool decode_png(const std::uint8_t* data, std::size_t size, rgba_picture& picture);

// Opaque pixels, 0x00RRGGBB each, rows top first: each pixel of the picture
// laid over the background colour by its alpha.
std::vector<std::uint32_t> blend_over(const rgba_picture& picture, std::uint8_t red,
                                      std::uint8_t green, std::uint8_t blue);

// The edges of the badge pictures the program carries, smallest first: the
// design's 32 and one for 125 %, 150 % and 200 %.
const int badge_sizes[] = {32, 40, 48, 64};
const std::size_t badge_size_count = sizeof badge_sizes / sizeof badge_sizes[0];

// The badge to draw in a window of this dpi: the one of exactly 32 scaled,
// else the largest smaller one, so that it is drawn pixel for pixel inside
// its box and never stretched; the smallest below 96 dpi.
int badge_size_for_dpi(int dpi);

#pragma once
// The clipboard's device-independent bitmaps of a decoded picture, built
// as bytes. Portable: the Windows structures are written field by field.
#include <cstddef>
#include <cstdint>
#include <vector>

// Rows top to bottom, 4 bytes a pixel: blue, green, red, alpha (straight,
// not premultiplied).
struct bgra_picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// CF_DIBV5: BITMAPV5HEADER (124 bytes, 32 bits, BI_BITFIELDS with an alpha
// mask, sRGB) and the pixels bottom-up, alpha kept.
std::size_t dibv5_size(const bgra_picture& picture);
void write_dibv5(const bgra_picture& picture, std::uint8_t* out);  // dibv5_size bytes
std::vector<std::uint8_t> make_dibv5(const bgra_picture& picture);

// CF_DIB: BITMAPINFOHEADER (40 bytes, 24 bits, BI_RGB) and the pixels
// bottom-up, rows padded to 4 bytes, laid over white: readers of CF_DIB
// know no alpha, and a transparent pixel's colour is often black.
std::size_t dib_size(const bgra_picture& picture);
void write_dib(const bgra_picture& picture, std::uint8_t* out);  // dib_size bytes
std::vector<std::uint8_t> make_dib(const bgra_picture& picture);

// The DIB and DIBV5 forms of a decoded picture.
#include "clipboard/clipboard_bitmaps.h"

#include <cstring>

namespace {

// Writes the low byte first (little-endian, as the Windows structures are stored) and returns the
// position just past it, so that calls chain: 0x0118 becomes 18 01.
std::uint8_t* put_u16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
  return out + 2;
}

// The low half goes first, then the high half, which gives the four bytes in little-endian order.
std::uint8_t* put_u32(std::uint8_t* out, std::uint32_t value) {
  return put_u16(put_u16(out, value & 0xFFFF), value >> 16);
}

// The BITMAPINFOHEADER fields that both bitmaps start with.
std::uint8_t* put_info_header(std::uint8_t* out, std::uint32_t header_size, const bgra_picture& picture,
                              std::uint32_t bits, std::uint32_t compression, std::uint32_t image_size) {
  // Writes exactly 40 bytes: three 4-byte fields, two 2-byte fields, two more 4-byte fields and
  // four 4-byte zeros. It returns where the next field begins.
  out = put_u32(out, header_size);
  out = put_u32(out, picture.width);
  out = put_u32(out, picture.height);  // positive: bottom-up, as every reader takes it
  out = put_u16(out, 1);
  out = put_u16(out, bits);
  out = put_u32(out, compression);
  out = put_u32(out, image_size);
  for (int i = 0; i < 4; ++i) out = put_u32(out, 0);  // resolution, colours used and important
  return out;
}

constexpr std::uint32_t bi_rgb = 0, bi_bitfields = 3;
constexpr std::uint32_t lcs_srgb = 0x73524742, lcs_gm_images = 4;
// 124 is the 40-byte base plus four masks (16), the colour space (4), the endpoints (36), the
// gammas (12), the intent (4) and the profile fields (12).
constexpr std::size_t dibv5_header = 124, dib_header = 40;

std::size_t dib_stride(const bgra_picture& picture) {
  // Rounds three bytes a pixel up to a multiple of 4. For width 5: 15 + 3 = 18, and 18 & ~3 = 16.
  return (std::size_t{picture.width} * 3 + 3) & ~std::size_t{3};
}

// White under a pixel of the given alpha.
std::uint8_t over_white(std::uint8_t channel, std::uint8_t alpha) {
  // The +127 rounds to the nearest value. The result stays within 0..255: alpha 0 gives 255, and
  // channel 0 at alpha 128 gives 32512 / 255 = 127.
  return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// One row of BGRA as BGR over white; opaque pixels, the whole of a photo,
// are copied as they are.
void write_dib_row(const std::uint8_t* source, std::uint8_t* target, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x, source += 4, target += 3) {
    const std::uint8_t alpha = source[3];
    if (alpha == 255) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    } else {
      for (int c = 0; c < 3; ++c) target[c] = over_white(source[c], alpha);
    }
  }
}

}  // namespace

std::size_t dibv5_size(const bgra_picture& picture) {
  // A 32-bit row is always a multiple of 4 bytes, so it needs no padding.
  return dibv5_header + std::size_t{picture.width} * 4 * picture.height;
}

void write_dibv5(const bgra_picture& picture, std::uint8_t* out) {
  const std::size_t row = std::size_t{picture.width} * 4;
  std::uint8_t* at = put_info_header(out, dibv5_header, picture, 32, bi_bitfields,
                                     static_cast<std::uint32_t>(row * picture.height));
  // In little-endian order these masks select bytes 0 to 3 as blue, green, red and alpha, which is
  // the BGRA layout of the pixels.
  for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) at = put_u32(at, mask);
  at = put_u32(at, lcs_srgb);
  for (int i = 0; i < 9 + 3; ++i) at = put_u32(at, 0);  // endpoints, gamma
  at = put_u32(at, lcs_gm_images);
  for (int i = 0; i < 3; ++i) at = put_u32(at, 0);  // profile data, profile size, reserved
  // y runs from height − 1 down to 0, so the bottom source row is written first, as a bottom-up
  // bitmap needs.
  for (std::uint32_t y = picture.height; y-- > 0; at += row)
    std::memcpy(at, picture.pixels.data() + y * row, row);
}

std::vector<std::uint8_t> make_dibv5(const bgra_picture& picture) {
  std::vector<std::uint8_t> out(dibv5_size(picture));
  write_dibv5(picture, out.data());
  return out;
}

std::size_t dib_size(const bgra_picture& picture) {
  return dib_header + dib_stride(picture) * picture.height;
}

void write_dib(const bgra_picture& picture, std::uint8_t* out) {
  const std::size_t stride = dib_stride(picture);
  std::uint8_t* start = put_info_header(out, dib_header, picture, 24, bi_rgb,
                                        static_cast<std::uint32_t>(stride * picture.height));
  const std::size_t row = std::size_t{picture.width} * 4;
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    // Source row y goes to bitmap row height − 1 − y, so the top row lands last.
    std::uint8_t* target = start + std::size_t{picture.height - 1 - y} * stride;
    write_dib_row(picture.pixels.data() + y * row, target, picture.width);
    // Clears the 0 to 3 padding bytes that follow each row's pixels, so no leftover memory is
    // written out.
    std::memset(target + std::size_t{picture.width} * 3, 0, stride - std::size_t{picture.width} * 3);
  }
}

std::vector<std::uint8_t> make_dib(const bgra_picture& picture) {
  std::vector<std::uint8_t> out(dib_size(picture));
  write_dib(picture, out.data());
  return out;
}

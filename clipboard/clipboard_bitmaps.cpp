#include "clipboard/clipboard_bitmaps.h"

namespace {

void put_u16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put_u16(out, value & 0xFFFF);
  put_u16(out, value >> 16);
}

// The BITMAPINFOHEADER fields that both bitmaps start with.
void put_info_header(std::vector<std::uint8_t>& out, std::uint32_t header_size,
                     const bgra_picture& picture, std::uint32_t bits, std::uint32_t compression,
                     std::uint32_t image_size) {
  put_u32(out, header_size);
  put_u32(out, picture.width);
  put_u32(out, picture.height);  // positive: bottom-up, as every reader takes it
  put_u16(out, 1);
  put_u16(out, bits);
  put_u32(out, compression);
  put_u32(out, image_size);
  for (int i = 0; i < 4; ++i) put_u32(out, 0);  // resolution, colours used and important
}

constexpr std::uint32_t bi_rgb = 0, bi_bitfields = 3;
constexpr std::uint32_t lcs_srgb = 0x73524742, lcs_gm_images = 4;

// White under a pixel of the given alpha.
std::uint8_t over_white(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

std::vector<std::uint8_t> make_dibv5(const bgra_picture& picture) {
  std::size_t row = std::size_t{picture.width} * 4;
  std::uint32_t image_size = static_cast<std::uint32_t>(row * picture.height);
  std::vector<std::uint8_t> out;
  out.reserve(124 + image_size);
  put_info_header(out, 124, picture, 32, bi_bitfields, image_size);
  for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) put_u32(out, mask);
  put_u32(out, lcs_srgb);
  for (int i = 0; i < 9 + 3; ++i) put_u32(out, 0);  // endpoints, gamma
  put_u32(out, lcs_gm_images);
  for (int i = 0; i < 3; ++i) put_u32(out, 0);  // profile data, profile size, reserved
  for (std::uint32_t y = picture.height; y-- > 0;) {
    const std::uint8_t* source = picture.pixels.data() + y * row;
    out.insert(out.end(), source, source + row);
  }
  return out;
}

std::vector<std::uint8_t> make_dib(const bgra_picture& picture) {
  std::size_t stride = (std::size_t{picture.width} * 3 + 3) & ~std::size_t{3};
  std::uint32_t image_size = static_cast<std::uint32_t>(stride * picture.height);
  std::vector<std::uint8_t> out;
  out.reserve(40 + image_size);
  put_info_header(out, 40, picture, 24, bi_rgb, image_size);
  std::size_t start = out.size();
  out.resize(start + image_size, 0);
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    const std::uint8_t* source = picture.pixels.data() + std::size_t{y} * picture.width * 4;
    std::uint8_t* target = out.data() + start + std::size_t{picture.height - 1 - y} * stride;
    for (std::uint32_t x = 0; x < picture.width; ++x, source += 4, target += 3) {
      for (int c = 0; c < 3; ++c) target[c] = over_white(source[c], source[3]);
    }
  }
  return out;
}

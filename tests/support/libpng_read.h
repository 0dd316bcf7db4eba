#pragma once
// A PNG decoded by libpng to RGBA, as an independent reader checks what the
// program's encoders wrote. Header-only: the tests that use it link libpng.
#include <png.h>

#include <cstdint>
#include <vector>

struct libpng_decoded {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// False when libpng refuses the bytes or warns about them.
inline bool libpng_read(const std::vector<std::uint8_t>& png, libpng_decoded& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok && image.warning_or_error == 0;
}

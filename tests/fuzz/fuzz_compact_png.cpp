// Any pixels, any width, make a PNG that libpng decodes back to them
// without a warning, and the file-list formats carry any path unit for
// unit; a size that does not match gives nothing, without faulting.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "clipboard/compact_png.h"
#include "clipboard/file_list_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the width, the rest are the pixels, whole rows.
  const std::uint32_t width = data[0] % 64 + 1;
  const std::size_t row = std::size_t{width} * 4, rows = (size - 2) / row;
  bgra_picture picture{width, static_cast<std::uint32_t>(rows),
                       std::vector<std::uint8_t>(data + 2, data + 2 + rows * row)};
  // The second byte sometimes makes the whole picture opaque: the RGB path.
  if (data[1] & 1)
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
  const std::vector<std::uint8_t> png = make_compact_png(picture);
  if (rows == 0) {
    if (!png.empty()) std::abort();
  } else {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) std::abort();
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> back(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, back.data(), 0, nullptr)) std::abort();
    if (image.warning_or_error != 0) std::abort();  // a warning: something libpng had to mend
    png_image_free(&image);
    if (image.width != width || image.height != rows || back != picture.pixels) std::abort();
  }
  // A malformed picture: pixel bytes that do not match the size.
  if (!make_compact_png(bgra_picture{width, static_cast<std::uint32_t>(rows + 1), picture.pixels}).empty())
    std::abort();

  std::u16string path(size / 2, u' ');
  for (std::size_t i = 0; i < path.size(); ++i) path[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::vector<std::uint8_t> hdrop = make_hdrop(path), name = make_file_name_w(path);
  const bool listable = !path.empty() && path.find(u'\0') == std::u16string::npos;
  if (listable != !hdrop.empty() || listable != !name.empty()) std::abort();
  if (!listable) return 0;
  if (hdrop.size() != 20 + 2 * (path.size() + 2) || name.size() != 2 * (path.size() + 1)) std::abort();
  // DROPFILES: the list at 20, no point, not in a non-client area, wide.
  static const std::uint8_t header[20] = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  for (std::size_t i = 0; i < 20; ++i)
    if (hdrop[i] != header[i]) std::abort();
  const auto unit_at = [](const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
  };
  for (std::size_t i = 0; i < path.size(); ++i)
    if (unit_at(hdrop, 20 + 2 * i) != path[i] || unit_at(name, 2 * i) != path[i]) std::abort();
  if (unit_at(hdrop, 20 + 2 * path.size()) != 0 || unit_at(hdrop, 22 + 2 * path.size()) != 0 ||
      unit_at(name, 2 * path.size()) != 0)
    std::abort();
  return 0;
}

/*
 * Builds the byte images of the file-list clipboard formats without Windows headers, each field
 * written little-endian. put_u32 and put_utf16 append to a growing vector, and listable screens
 * the path first: the two list builders return an empty vector for a path that a NUL-ended list
 * cannot carry, so callers treat empty as failure.
 */
#include "clipboard/file_list_formats.h"

namespace {

constexpr std::uint32_t dropfiles_size = 20;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_utf16(std::vector<std::uint8_t>& out, std::u16string_view text) {
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
}

// A NUL inside the path would end the list early, so such a path gives empty output, as does an
// empty one.
bool listable(std::u16string_view path) { return !path.empty() && path.find(u'\0') == std::u16string_view::npos; }

}  // namespace

std::vector<std::uint8_t> make_hdrop(std::u16string_view path) {
  if (!listable(path)) return {};
  std::vector<std::uint8_t> out;
  // Header plus path plus two NULs, two bytes per unit: a 10-unit path needs 20 + 12 * 2 = 44
  // bytes.
  out.reserve(dropfiles_size + (path.size() + 2) * 2);
  put_u32(out, dropfiles_size);  // pFiles: the list follows the header
  put_u32(out, 0);               // pt.x
  put_u32(out, 0);               // pt.y
  put_u32(out, 0);               // fNC
  put_u32(out, 1);               // fWide
  put_utf16(out, path);
  // The path's own NUL, then the NUL that closes the list.
  put_utf16(out, std::u16string_view(u"\0\0", 2));
  return out;
}

std::vector<std::uint8_t> make_file_name_w(std::u16string_view path) {
  if (!listable(path)) return {};
  std::vector<std::uint8_t> out;
  out.reserve((path.size() + 1) * 2);
  put_utf16(out, path);
  put_utf16(out, std::u16string_view(u"\0", 1));
  return out;
}

std::vector<std::uint8_t> make_preferred_drop_effect_copy() {
  std::vector<std::uint8_t> out;
  put_u32(out, 1);
  return out;
}

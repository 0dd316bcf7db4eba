#include "tests/support/clipboard_picture.h"

#include <cctype>
#include <cstring>

namespace {

// ASCII lowering keeps the byte length, so positions found in the lowered copy index the original
// text too; the unsigned char cast keeps tolower defined for bytes above 127.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Decodes only the five listed entities in one pass; others stay as written. For example "a&amp;b"
// gives "a&b", and "&amp;lt;" gives "&lt;", not "<".
std::string decode_entities(const std::string& text) {
  static const struct { const char* entity; char plain; } entities[] = {
      {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&#39;", '\''}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& e : entities) {
      std::size_t n = std::strlen(e.entity);
      if (text.compare(i, n, e.entity) == 0) {
        out += e.plain;
        i += n;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// Returns -1 for any character that is not a hex digit, which callers use to leave a malformed
// escape as it is.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Little-endian 32-bit read; the top byte is widened first so shifting it into bit 31 does not
// overflow int.
std::uint32_t read32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The lowest set bit's position and the mask's width, for BI_BITFIELDS.
bool mask_shape(std::uint32_t mask, int& shift, int& bits) {
  // shift counts the zero bits below the lowest set bit and bits counts the run of ones above
  // them. The mask must be one run of 1 to 8 bits; 0x00FF0000 gives shift 16 and bits 8, while
  // 0x0F0F fails.
  if (mask == 0) return false;
  shift = 0;
  while (!(mask & 1)) mask >>= 1, ++shift;
  bits = 0;
  while (mask & 1) mask >>= 1, ++bits;
  return mask == 0 && bits <= 8 && bits > 0;
}

std::uint8_t channel(std::uint32_t value, int shift, int bits) {
  // Widens a narrower channel to 0..255: a 5-bit 31 gives 255, and 16 gives 16*255/31 = 131.
  std::uint32_t v = (value >> shift) & ((1u << bits) - 1);
  return static_cast<std::uint8_t>(bits == 8 ? v : v * 255 / ((1u << bits) - 1));
}

}  // namespace

// Searches the lowered copy but slices from html, so the value keeps its own case. A tag with no
// usable src moves the search to the next "<img"; an unclosed tag or quote returns "".
std::string first_img_src(const std::string& html) {
  std::string folded = lower(html);
  for (std::size_t at = folded.find("<img"); at != std::string::npos;
       at = folded.find("<img", at + 4)) {
    std::size_t close = folded.find('>', at);
    if (close == std::string::npos) return "";
    std::size_t name = folded.find("src", at);
    while (name != std::string::npos && name < close) {
      // The attribute name must stand alone: " src=", not "data-src=".
      std::size_t i = name + 3;
      while (i < close && folded[i] == ' ') ++i;
      // name is at least at+4, since "src" cannot start inside "<img", so name-1 is always inside
      // the text; a whitespace before it rules out names such as "data-src".
      bool alone = std::isspace(static_cast<unsigned char>(folded[name - 1]));
      if (alone && i < close && folded[i] == '=') {
        ++i;
        while (i < close && folded[i] == ' ') ++i;
        // A quoted value ends at the same kind of quote; an unquoted one runs to whitespace or to
        // the tag's '>'.
        if (i < close && (folded[i] == '"' || folded[i] == '\'')) {
          std::size_t end = folded.find(folded[i], i + 1);
          if (end == std::string::npos) return "";
          return decode_entities(html.substr(i + 1, end - i - 1));
        }
        std::size_t end = i;
        while (end < close && !std::isspace(static_cast<unsigned char>(folded[end]))) ++end;
        return decode_entities(html.substr(i, end - i));
      }
      name = folded.find("src", name + 3);
    }
  }
  return "";
}

std::string path_of_file_url(const std::string& url) {
  const std::string scheme = "file:///";
  if (lower(url.substr(0, scheme.size())) != scheme) return "";
  std::string rest = url.substr(scheme.size()), path;
  if (rest.size() < 2 || !std::isalpha(static_cast<unsigned char>(rest[0])) || rest[1] != ':')
    return "";
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '%' && i + 2 < rest.size() && hex_value(rest[i + 1]) >= 0 &&
        hex_value(rest[i + 2]) >= 0) {
      path += static_cast<char>(hex_value(rest[i + 1]) * 16 + hex_value(rest[i + 2]));
      i += 2;
    } else {
      path += c == '/' ? '\\' : c;
    }
  }
  return path;
}

bool picture_of_dib(const std::uint8_t* data, std::size_t size, bgra_picture& out) {
  // 40 bytes is the smallest header read here; bytes 12 and 14 give planes and bit count.
  if (!data || size < 40) return false;
  std::uint32_t header = read32(data);
  std::int32_t width = static_cast<std::int32_t>(read32(data + 4));
  std::int32_t height = static_cast<std::int32_t>(read32(data + 8));
  unsigned planes = data[12] | (data[13] << 8), bit_count = data[14] | (data[15] << 8);
  std::uint32_t compression = read32(data + 16);
  if (header < 40 || header > size || planes != 1) return false;
  if (bit_count != 24 && bit_count != 32) return false;
  // A negative height means rows stored top-down; INT32_MIN is refused because negating it
  // overflows.
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 65535) return false;
  bool top_down = height < 0;
  std::int32_t rows = top_down ? -height : height;
  if (rows > 65535) return false;

  // Masks: in a V4/V5 header, or in three DWORDs after a plain one.
  std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  std::size_t offset = header;
  // Bit fields are taken only at 32 bits. A header of 52 bytes or more holds the masks at byte 40;
  // a shorter one is followed by three mask DWORDs, which move the pixels 12 bytes on.
  if (compression == 3 /* BI_BITFIELDS */) {
    if (bit_count != 32) return false;
    const std::uint8_t* m = header >= 52 ? data + 40 : data + header;
    if (header < 52) {
      if (size < header + 12) return false;
      offset += 12;
    }
    for (int i = 0; i < 3; ++i) masks[i] = read32(m + 4 * i);
  } else if (compression != 0 /* BI_RGB */) {
    return false;
  }
  int shift[3], bits[3];
  for (int i = 0; i < 3; ++i)
    if (!mask_shape(masks[i], shift[i], bits[i])) return false;

  // Rows are padded to 4 bytes: a width of 3 at 24 bits is 9 bytes, stored as 12.
  std::size_t stride = ((static_cast<std::size_t>(width) * bit_count + 31) / 32) * 4;
  // Dividing instead of multiplying stride by rows keeps the size check free of overflow.
  if (size < offset || (size - offset) / stride < static_cast<std::size_t>(rows)) return false;
  out.width = static_cast<std::uint32_t>(width);
  out.height = static_cast<std::uint32_t>(rows);
  out.pixels.assign(static_cast<std::size_t>(width) * rows * 4, 0);
  for (std::int32_t y = 0; y < rows; ++y) {
    // Bottom-up rows are read from the last one, so out is always top-down.
    const std::uint8_t* row = data + offset + stride * static_cast<std::size_t>(top_down ? y : rows - 1 - y);
    std::uint8_t* to = &out.pixels[static_cast<std::size_t>(y) * width * 4];
    for (std::int32_t x = 0; x < width; ++x, to += 4) {
      if (bit_count == 24) {
        const std::uint8_t* p = row + x * 3;
        // 24-bit pixels are already blue, green, red; alpha is set opaque.
        to[0] = p[0], to[1] = p[1], to[2] = p[2], to[3] = 255;
      } else {
        std::uint32_t v = read32(row + x * 4);
        to[2] = channel(v, shift[0], bits[0]);
        to[1] = channel(v, shift[1], bits[1]);
        to[0] = channel(v, shift[2], bits[2]);
        // Alpha is always the top byte, whatever the masks say.
        to[3] = static_cast<std::uint8_t>(v >> 24);
      }
    }
  }
  return true;
}

// Hashes red, green and blue in that order for each pixel, skipping alpha; a trailing partial
// pixel is skipped too.
std::uint32_t colour_hash(const bgra_picture& picture) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i + 4 <= picture.pixels.size(); i += 4) {
    for (int c : {2, 1, 0}) {
      hash ^= picture.pixels[i + c];
      hash *= 16777619u;
    }
  }
  return hash;
}

// A PNG made in one pass, in stored deflate blocks.
#include "clipboard/quick_png.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The standard CRC-32 table that PNG chunks use, built on the first call; a function-local static
// is initialised once even when the worker and GUI thread both reach it.
const std::array<std::uint32_t, 256>& crc_table() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Starts from all ones and inverts at the end, as PNG's CRC requires.
std::uint32_t crc_of(const std::uint8_t* data, std::size_t size) {
  const auto& table = crc_table();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Adler-32 over the uncompressed bytes, which a zlib stream ends with; an empty input gives 1.
std::uint32_t adler_of(const std::vector<std::uint8_t>& data) {
  // 5552 bytes at most between reductions keep the sums within 32 bits.
  std::uint32_t a = 1, b = 0;
  for (std::size_t at = 0; at < data.size();) {
    std::size_t end = std::min(data.size(), at + 5552);
    for (; at < end; ++at) b += a += data[at];
    a %= 65521u;
    b %= 65521u;
  }
  return (b << 16) | a;
}

// Big-endian, as PNG and zlib store their integers.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC covers the type and data but not the length, which is why start is taken after the
// length is written.
void put_chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_u32(out, crc_of(out.data() + start, out.size() - start));
}

// The rows as PNG takes them: a filter byte 0, then red, green, blue, alpha.
std::vector<std::uint8_t> scanlines(const bgra_picture& picture) {
  std::vector<std::uint8_t> raw;
  // A 2 x 2 picture takes 2 x (2 x 4 + 1) = 18 bytes.
  raw.reserve(std::size_t{picture.height} * (std::size_t{picture.width} * 4 + 1));
  const std::uint8_t* pixel = picture.pixels.data();
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    for (std::uint32_t x = 0; x < picture.width; ++x, pixel += 4) {
      // Pixels are kept as B, G, R, A; reading at 2, 1, 0, 3 gives PNG's order.
      raw.push_back(pixel[2]);
      raw.push_back(pixel[1]);
      raw.push_back(pixel[0]);
      raw.push_back(pixel[3]);
    }
  }
  return raw;
}

// A zlib stream of stored blocks, each at most 65535 bytes.
std::vector<std::uint8_t> stored_zlib(const std::vector<std::uint8_t>& raw) {
  // 65535 is the most that a stored block's 16-bit length can hold.
  constexpr std::size_t block = 65535;
  std::vector<std::uint8_t> z;
  // Room for 5 header bytes per block, plus 2 for the zlib header and 4 for the Adler-32 at the
  // end.
  z.reserve(raw.size() + (raw.size() / block + 1) * 5 + 6);
  z.push_back(0x78);
  z.push_back(0x01);
  std::size_t at = 0;
  // A do-while, so an empty input still gets one final block of length 0.
  do {
    std::size_t size = std::min(block, raw.size() - at);
    // For 70000 bytes: a first block of 65535 with the final flag 0, then one of 4465 with it set
    // to 1.
    bool last = at + size == raw.size();
    z.push_back(last ? 1 : 0);
    // LEN, then NLEN as its ones' complement, both little-endian as deflate requires; they are the
    // only little-endian fields here.
    z.push_back(static_cast<std::uint8_t>(size));
    z.push_back(static_cast<std::uint8_t>(size >> 8));
    z.push_back(static_cast<std::uint8_t>(~size));
    z.push_back(static_cast<std::uint8_t>(~size >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + size);
    at += size;
  } while (at < raw.size());
  put_u32(z, adler_of(raw));
  return z;
}

}  // namespace

std::vector<std::uint8_t> make_quick_png(const bgra_picture& picture) {
  // A size check keeps scanlines from reading past the pixels: a 3 x 2 picture must have exactly
  // 24 bytes.
  if (picture.width == 0 || picture.height == 0 ||
      picture.pixels.size() != std::size_t{picture.width} * picture.height * 4)
    return {};
  std::vector<std::uint8_t> header;
  put_u32(header, picture.width);
  put_u32(header, picture.height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  std::vector<std::uint8_t> data = stored_zlib(scanlines(picture));
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 64 spare bytes cover the 8-byte signature, the three chunks' 12 bytes each of framing and the
  // 13-byte header.
  png.reserve(data.size() + 64);
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", data);
  put_chunk(png, "IEND", {});
  return png;
}

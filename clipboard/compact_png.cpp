#include "clipboard/compact_png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

void put_u32(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

// Appends a chunk whose data is already at out's end, after 8 bytes kept
// for its length and type.
void close_chunk(std::vector<std::uint8_t>& out, std::size_t start, const char* type) {
  const std::size_t size = out.size() - start - 8;
  put_u32(out.data() + start, static_cast<std::uint32_t>(size));
  std::memcpy(out.data() + start + 4, type, 4);
  std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, out.data() + start + 4, 4));
  // zlib's crc32 takes a uInt length: feed it in pieces a 32-bit uInt holds.
  for (std::size_t at = 0; at < size;) {
    const std::size_t piece = std::min<std::size_t>(size - at, 1u << 30);
    crc = static_cast<std::uint32_t>(crc32(crc, out.data() + start + 8 + at, static_cast<uInt>(piece)));
    at += piece;
  }
  out.resize(out.size() + 4);
  put_u32(out.data() + out.size() - 4, crc);
}

void put_chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
  const std::size_t start = out.size();
  out.resize(start + 8);
  out.insert(out.end(), data, data + size);
  close_chunk(out, start, type);
}

bool is_opaque(const bgra_picture& picture) {
  for (std::size_t i = 3; i < picture.pixels.size(); i += 4)
    if (picture.pixels[i] != 255) return false;
  return true;
}

// One row in the file's channel order: red, green, blue (and alpha).
void pack_row(const std::uint8_t* bgra, std::uint32_t width, int channels, std::uint8_t* out) {
  for (std::uint32_t x = 0; x < width; ++x, bgra += 4, out += channels) {
    out[0] = bgra[2];
    out[1] = bgra[1];
    out[2] = bgra[0];
    if (channels == 4) out[3] = bgra[3];
  }
}

std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filter k of one row into out, after its filter byte; each filter a loop
// of its own, which the compiler keeps tight.
void apply_filter(int k, const std::uint8_t* row, const std::uint8_t* above, std::size_t size, std::size_t bpp,
                  std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(k);
  ++out;
  const std::size_t head = std::min(bpp, size);
  switch (k) {
    case 0:
      std::memcpy(out, row, size);
      break;
    case 1:
      std::memcpy(out, row, head);
      for (std::size_t i = head; i < size; ++i) out[i] = static_cast<std::uint8_t>(row[i] - row[i - bpp]);
      break;
    case 2:
      for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      break;
    case 3:
      for (std::size_t i = 0; i < head; ++i) out[i] = static_cast<std::uint8_t>(row[i] - (above[i] >> 1));
      for (std::size_t i = head; i < size; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - ((row[i - bpp] + above[i]) >> 1));
      break;
    default:
      for (std::size_t i = 0; i < head; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      for (std::size_t i = head; i < size; ++i)
        out[i] = static_cast<std::uint8_t>(row[i] - paeth(row[i - bpp], above[i], above[i - bpp]));
      break;
  }
}

// The sum of a filtered row's bytes read as signed magnitudes: the usual
// measure for choosing a filter, since rows near zero deflate well.
std::uint64_t signed_sum(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
  return sum;
}

// The filtered row to deflate: the fixed filter's, or the one of the five
// with the smallest signed sum.
const std::uint8_t* filter_row(int filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t size,
                               std::size_t bpp, std::array<std::vector<std::uint8_t>, 5>& filtered) {
  if (filter >= 0 && filter <= 4) {
    apply_filter(filter, row, above, size, bpp, filtered[0].data());
    return filtered[0].data();
  }
  std::size_t best = 0;
  std::uint64_t best_sum = 0;
  for (int k = 0; k < 5; ++k) {
    apply_filter(k, row, above, size, bpp, filtered[k].data());
    const std::uint64_t sum = signed_sum(filtered[k].data() + 1, size);
    if (k == 0 || sum < best_sum) best = k, best_sum = sum;
  }
  return filtered[best].data();
}

// Runs deflate over input, growing out as it fills.
bool deflate_into(z_stream& z, const std::uint8_t* input, std::size_t size, int flush,
                  std::vector<std::uint8_t>& out) {
  z.next_in = const_cast<Bytef*>(input);
  z.avail_in = static_cast<uInt>(size);
  int result;
  do {
    if (out.capacity() - out.size() < 4096) out.reserve(out.capacity() * 2 + 65536);
    const std::size_t at = out.size(), room = out.capacity() - at;
    out.resize(out.capacity());
    z.next_out = out.data() + at;
    z.avail_out = static_cast<uInt>(room);
    result = deflate(&z, flush);
    out.resize(at + (room - z.avail_out));
    if (result == Z_STREAM_ERROR) return false;
  } while (flush == Z_FINISH ? result != Z_STREAM_END : z.avail_in != 0);
  return true;
}

// What a sample of the picture's rows (every eighth) says about it: the
// share of zero bytes in their best-sum filtered form, high for drawings
// and flat areas, low for photos; and the filter that most of them took.
struct row_sample {
  double zero_share = 1.0;
  int common_filter = 0;
};

row_sample sample_rows(const bgra_picture& picture, int channels) {
  const std::size_t row_size = std::size_t{picture.width} * channels, stride = std::size_t{picture.width} * 4;
  std::vector<std::uint8_t> row(row_size), above(row_size);
  std::array<std::vector<std::uint8_t>, 5> filtered;
  for (auto& f : filtered) f.resize(row_size + 1);
  std::size_t zeros = 0, total = 0;
  std::array<int, 5> taken{};
  for (std::uint32_t y = 1; y < picture.height; y += 8) {
    pack_row(picture.pixels.data() + (y - 1) * stride, picture.width, channels, above.data());
    pack_row(picture.pixels.data() + y * stride, picture.width, channels, row.data());
    const std::uint8_t* chosen =
        filter_row(-1, row.data(), above.data(), row_size, static_cast<std::size_t>(channels), filtered);
    ++taken[chosen[0]];
    zeros += static_cast<std::size_t>(std::count(chosen + 1, chosen + 1 + row_size, 0));
    total += row_size;
  }
  row_sample sample;
  if (total) sample.zero_share = static_cast<double>(zeros) / total;
  sample.common_filter = static_cast<int>(std::max_element(taken.begin(), taken.end()) - taken.begin());
  return sample;
}

}  // namespace

std::vector<std::uint8_t> make_compact_png(const bgra_picture& picture, const compact_png_settings& settings,
                                           const std::atomic<bool>* cancel) {
  if (picture.width == 0 || picture.height == 0 ||
      picture.pixels.size() != std::size_t{picture.width} * picture.height * 4)
    return {};
  const int channels = is_opaque(picture) ? 3 : 4;
  const std::size_t row_size = std::size_t{picture.width} * channels;

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::uint8_t header[13];
  put_u32(header, picture.width);
  put_u32(header + 4, picture.height);
  const std::uint8_t rest[5] = {8, static_cast<std::uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0};
  std::memcpy(header + 8, rest, 5);  // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlace
  put_chunk(png, "IHDR", header, sizeof header);
  // A photo's PNG is about half its raw size; start there.
  png.reserve(png.size() + (row_size + 1) * picture.height / 2 + 1024);

  z_stream z{};
  // A photo's rows nearly all take one filter, and the one the sample
  // found most costs a fifth of trying all five on every row; a drawing's
  // rows differ, and there the choice per row counts.
  int level = settings.level, filter = settings.filter;
  if (level < 0 || filter < 0) {
    const row_sample sample = sample_rows(picture, channels);
    const bool photo = sample.zero_share < 0.3;
    if (level < 0) level = photo ? 1 : sample.zero_share < 0.6 ? 4 : 6;
    if (filter < 0 && photo && settings.filter == -1) filter = sample.common_filter;
  }
  if (deflateInit2(&z, level, Z_DEFLATED, 15, 9, settings.strategy) != Z_OK) return {};
  const std::size_t idat = png.size();
  png.resize(idat + 8);

  std::vector<std::uint8_t> row(row_size), above(row_size, 0);
  std::array<std::vector<std::uint8_t>, 5> filtered;
  for (auto& f : filtered) f.resize(row_size + 1);
  bool ok = true;
  const std::uint8_t* source = picture.pixels.data();
  for (std::uint32_t y = 0; ok && y < picture.height; ++y, source += std::size_t{picture.width} * 4) {
    if (cancel && cancel->load(std::memory_order_relaxed)) ok = false;
    pack_row(source, picture.width, channels, row.data());
    const std::uint8_t* chosen = filter_row(filter, row.data(), above.data(), row_size,
                                            static_cast<std::size_t>(channels), filtered);
    ok = ok && deflate_into(z, chosen, row_size + 1, Z_NO_FLUSH, png);
    row.swap(above);
  }
  ok = ok && deflate_into(z, nullptr, 0, Z_FINISH, png);
  deflateEnd(&z);
  if (!ok) return {};
  close_chunk(png, idat, "IDAT");
  put_chunk(png, "IEND", nullptr, 0);
  // The cache keeps it: give back a large unused tail.
  if (png.capacity() - png.size() > png.size() / 8) png.shrink_to_fit();
  return png;
}


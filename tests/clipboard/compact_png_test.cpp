// The compact PNG decodes, with libpng, to the picture's own pixels, in RGB
// when the picture is opaque and RGBA otherwise, and is at most 1.25 times
// the size of libpng's own PNG of the same pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "clipboard/compact_png.h"
#include "tests/support/photo_like_picture.h"
#include "tests/support/libpng_read.h"

namespace {

// Turns BGRA bytes into RGBA order by swapping bytes 0 and 2 of each pixel, so the result can be
// compared directly with the rgba bytes libpng_read returns. Green and alpha stay where they are.
std::vector<std::uint8_t> as_rgba(const bgra_picture& picture) {
  std::vector<std::uint8_t> rgba(picture.pixels.size());
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = picture.pixels[i + 2];
    rgba[i + 1] = picture.pixels[i + 1];
    rgba[i + 2] = picture.pixels[i];
    rgba[i + 3] = picture.pixels[i + 3];
  }
  return rgba;
}

// The PNG libpng writes by default for the same pixels (zlib level 6, every
// filter tried): RGB for an opaque picture, RGBA otherwise, as the compact
// one chooses.
std::vector<std::uint8_t> libpng_default(const bgra_picture& picture, bool opaque) {
  // The simplified png_image API is called twice. With a null buffer it only reports the size it
  // needs, and the second call writes into a vector of that size. Either call failing gives an
  // empty vector, which the size test asserts against.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> pixels = picture.pixels;
  // For an opaque picture the alpha byte of each pixel is dropped, so a 2-pixel row of 8 BGRA
  // bytes becomes 6 bytes of BGR.
  if (opaque) {
    image.format = PNG_FORMAT_BGR;
    pixels.clear();
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
      pixels.insert(pixels.end(), &picture.pixels[i], &picture.pixels[i] + 3);
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  png.resize(size);
  return png;
}

// The filter byte of every row, read back by inflating the IDAT data.
std::vector<int> row_filters(const std::vector<std::uint8_t>& png, std::size_t row_bytes, std::uint32_t rows) {
  std::vector<std::uint8_t> zdata;
  // Walks the chunks after the 8-byte signature. Each chunk is a 4-byte big-endian length, a
  // 4-byte type, the data and a 4-byte CRC, hence the step of size + 12. Only IDAT data is joined,
  // since one zlib stream may span several IDAT chunks.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t size = std::size_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT")
      zdata.insert(zdata.end(), png.begin() + at + 8, png.begin() + at + 8 + size);
    at += size + 12;
  }
  // Each filtered row is one filter byte followed by row_bytes bytes, so a 3-pixel RGB row
  // inflates to 1 + 9 = 10 bytes. A failed inflate returns no filters and adds nothing to the set.
  std::vector<std::uint8_t> raw((row_bytes + 1) * rows);
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, zdata.data(), zdata.size()) != Z_OK) return {};
  std::vector<int> filters;
  for (std::uint32_t y = 0; y < rows; ++y) filters.push_back(raw[y * (row_bytes + 1)]);
  return filters;
}

bgra_picture filled(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels) {
  return bgra_picture{width, height, std::move(pixels)};
}

// A fixed-seed linear congruential step fills the bytes, so deflate finds almost nothing to match.
// Each byte is the top byte of the 32-bit state, and for an opaque picture every fourth byte, the
// alpha, is forced to 255.
bgra_picture noise(std::uint32_t width, std::uint32_t height, bool opaque) {
  bgra_picture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    picture.pixels[i] = (opaque && i % 4 == 3) ? 255 : static_cast<std::uint8_t>(state >> 24);
  }
  return picture;
}

// A drawing: flat colour, diagonal bands and a grid of thin lines, as in
// screenshots and stickers, where deflate's matches do the work.
bgra_picture drawing(std::uint32_t width, std::uint32_t height) {
  // Every byte starts at 255, opaque white. A pixel where (x/7 + y/5) % 3 == 0 gets BGR 30, 90,
  // 200. Every 13th column and 11th row is then painted black over that, so pixel (0, 0) ends
  // black.
  bgra_picture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4, 255)};
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* p = &picture.pixels[(std::size_t{y} * width + x) * 4];
      if ((x / 7 + y / 5) % 3 == 0) p[0] = 30, p[1] = 90, p[2] = 200;
      if (x % 13 == 0 || y % 11 == 0) p[0] = p[1] = p[2] = 0;
    }
  return picture;
}

struct round_trip_case {
  const char* name;
  bgra_picture picture;
  int colour_type;  // 2 RGB, 6 RGBA
};

TEST(CompactPng, DecodesToThePicturesOwnPixels) {
  // Setting alpha 254 on the single pixel at (17, 10) checks that one non-opaque pixel is enough
  // to make the PNG RGBA.
  bgra_picture one_hidden_pixel = photo_like_picture(33, 21, 5);
  one_hidden_pixel.pixels[(10 * 33 + 17) * 4 + 3] = 254;
  // The 17000-pixel-wide case gives 51000-byte RGB rows, longer than deflate's 32 KiB window, so
  // the row above lies beyond any back reference.
  const round_trip_case cases[] = {
      {"opaque photo, odd width", photo_like_picture(321, 197, 1), 2},
      {"photo with soft alpha", photo_like_picture(160, 160, 2, true), 6},
      {"one pixel short of opaque", one_hidden_pixel, 6},
      {"1x1 opaque", filled(1, 1, {10, 20, 30, 255}), 2},
      {"1x1 clear, its colour kept", filled(1, 1, {10, 20, 30, 0}), 6},
      {"one column", photo_like_picture(1, 37, 3), 2},
      {"one row", photo_like_picture(301, 1, 4), 2},
      {"3x2, every channel distinct", filled(3, 2, {1, 2, 3, 255, 10, 20, 30, 0, 0, 0, 255, 128,
                                                    255, 0, 0, 255, 7, 8, 9, 77, 200, 100, 50, 1}), 6},
      {"noise, opaque", noise(127, 53, true), 2},
      {"noise with alpha", noise(64, 31, false), 6},
      {"drawing", drawing(99, 45), 2},
      {"wider than a deflate window", photo_like_picture(17000, 3, 6), 2},
  };
  // Filter types from every case are pooled, since no single picture needs to use all five.
  std::set<int> filters_seen;
  for (const round_trip_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> png = make_compact_png(c.picture);
    // A PNG holds at least the 8-byte signature and the 25-byte IHDR chunk. IHDR's data starts at
    // offset 16, so byte 24 is the bit depth and byte 25 the colour type.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[25], c.colour_type);
    EXPECT_EQ(png[24], 8);
    libpng_decoded got;
    ASSERT_TRUE(libpng_read(png, got));
    EXPECT_EQ(got.width, c.picture.width);
    EXPECT_EQ(got.height, c.picture.height);
    EXPECT_TRUE(got.rgba == as_rgba(c.picture));
    // Rows are measured at 3 bytes per pixel for RGB and 4 for RGBA, matching the colour type just
    // asserted.
    const std::size_t channels = c.colour_type == 6 ? 4 : 3;
    for (int f : row_filters(png, c.picture.width * channels, c.picture.height)) filters_seen.insert(f);
  }
  // Each filter's arithmetic is checked only if some fixture's row takes it.
  EXPECT_EQ(filters_seen, (std::set<int>{0, 1, 2, 3, 4}));
}

// The left quarter a photo, the rest a drawing.
bgra_picture photo_beside_drawing(std::uint32_t width, std::uint32_t height) {
  bgra_picture picture = drawing(width, height);
  // Only the first width / 4 pixels of each row, which is width / 4 * 4 bytes, come from the
  // photo. At width 640 that is 160 pixels, or 640 bytes.
  const bgra_picture photo = photo_like_picture(width, height, 10);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::size_t i = 0; i < std::size_t{width / 4} * 4; ++i)
      picture.pixels[std::size_t{y} * width * 4 + i] = photo.pixels[std::size_t{y} * width * 4 + i];
  return picture;
}

struct size_case {
  const char* name;
  bgra_picture picture;
  bool opaque;
};

TEST(CompactPng, AtMostAQuarterLargerThanLibpngsDefault) {
  const size_case cases[] = {
      {"opaque photo 640x480", photo_like_picture(640, 480, 7), true},
      {"another opaque photo 512x384", photo_like_picture(512, 384, 8), true},
      {"photo with soft alpha 400x400", photo_like_picture(400, 400, 9, true), false},
      {"flat colour", filled(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)), true},
      {"flat colour 640x480", filled(640, 480, std::vector<std::uint8_t>(640 * 480 * 4, 255)), true},
      {"drawing 256x256", drawing(256, 256), true},
      {"drawing 640x480", drawing(640, 480), true},
      {"photo beside a drawing", photo_beside_drawing(640, 480), true},
      {"noise", noise(200, 150, true), true},
  };
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The opaque flag has to agree with the picture's alpha, since it decides whether the
    // reference is written as RGB or RGBA.
    const std::vector<std::uint8_t> reference = libpng_default(c.picture, c.opaque);
    ASSERT_FALSE(reference.empty());
    const std::size_t size = make_compact_png(c.picture).size();
    ASSERT_GT(size, 0u);
    // This is the integer form of size <= 1.25 * reference. With a 1000-byte reference, up to 1250
    // bytes pass.
    EXPECT_LE(size * 4, reference.size() * 5) << size << " bytes against libpng's " << reference.size();
  }
}

TEST(CompactPng, ACancelGivesNothing) {
  // A cancel flag that is already true makes the encoder return an empty result. A flag left false
  // lets the same picture encode normally.
  const std::atomic<bool> cancelled{true}, going{false};
  const bgra_picture picture = photo_like_picture(40, 30, 11);
  EXPECT_TRUE(make_compact_png(picture, {}, &cancelled).empty());
  EXPECT_FALSE(make_compact_png(picture, {}, &going).empty());
}

TEST(CompactPng, APictureWithoutMatchingPixelsGivesNothing) {
  // The pixel bytes must match width * height * 4. A 2 x 2 picture needs 16 bytes, so 15 is
  // refused, and a zero width or height with no pixels gives nothing.
  EXPECT_TRUE(make_compact_png(bgra_picture{}).empty());
  EXPECT_TRUE(make_compact_png(bgra_picture{2, 2, std::vector<std::uint8_t>(15)}).empty());
  EXPECT_TRUE(make_compact_png(bgra_picture{0, 5, {}}).empty());
  EXPECT_TRUE(make_compact_png(bgra_picture{5, 0, {}}).empty());
}

}  // namespace

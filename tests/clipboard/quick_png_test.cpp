// The quick PNG decodes, with libpng, to the picture's own pixels: RGBA in
// the file, whatever the size, across the stored blocks' 65535-byte bound.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "clipboard/quick_png.h"
#include "tests/support/libpng_read.h"

namespace {

TEST(QuickPng, SmallPicturesKeepEveryChannelAndAlpha) {
  // Blue, green, red, alpha in; red, green, blue, alpha out.
  bgra_picture picture{3, 2, {1, 2, 3, 255,    10, 20, 30, 0,     0, 0, 255, 128,
                              255, 0, 0, 255,  7, 8, 9, 77,       200, 100, 50, 1}};
  libpng_decoded got;
  ASSERT_TRUE(libpng_read(make_quick_png(picture), got));
  EXPECT_EQ(got.width, 3u);
  EXPECT_EQ(got.height, 2u);
  EXPECT_EQ(got.rgba, (std::vector<std::uint8_t>{3, 2, 1, 255,    30, 20, 10, 0,   255, 0, 0, 128,
                                                 0, 0, 255, 255,  9, 8, 7, 77,     50, 100, 200, 1}));
}

// A row of 68,001 bytes spans two stored blocks, the whole image three.
TEST(QuickPng, RowsLongerThanABlockDecode) {
  const std::uint32_t width = 17000, height = 3;
  bgra_picture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 4093);
  libpng_decoded got;
  ASSERT_TRUE(libpng_read(make_quick_png(picture), got));
  ASSERT_EQ(got.width, width);
  ASSERT_EQ(got.height, height);
  for (std::size_t p = 0; p < std::size_t{width} * height; ++p) {
    const std::uint8_t* in = &picture.pixels[p * 4];
    const std::uint8_t* out = &got.rgba[p * 4];
    ASSERT_TRUE(out[0] == in[2] && out[1] == in[1] && out[2] == in[0] && out[3] == in[3]) << "pixel " << p;
  }
}

TEST(QuickPng, APictureWithoutMatchingPixelsGivesNothing) {
  EXPECT_TRUE(make_quick_png(bgra_picture{}).empty());
  EXPECT_TRUE(make_quick_png(bgra_picture{2, 2, std::vector<std::uint8_t>(15)}).empty());
  EXPECT_TRUE(make_quick_png(bgra_picture{0, 5, {}}).empty());
}

}  // namespace

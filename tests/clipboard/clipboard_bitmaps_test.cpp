#include "clipboard/clipboard_bitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// 3 x 2, top row: opaque red, half-transparent green, transparent blue;
// bottom row: opaque white, opaque black, opaque (10, 20, 30).
bgra_picture fixture() {
  return {3, 2, {0, 0, 255, 255,  0, 255, 0, 128,  255, 0, 0, 0,
                 255, 255, 255, 255,  0, 0, 0, 255,  30, 20, 10, 255}};
}

TEST(ClipboardBitmaps, Dibv5KeepsAlphaWithMasksAndRowsBottomUp) {
  std::vector<std::uint8_t> dib = make_dibv5(fixture());
  ASSERT_EQ(dib.size(), 124u + 24u);
  EXPECT_EQ(u32_at(dib, 0), 124u);
  EXPECT_EQ(u32_at(dib, 4), 3u);
  EXPECT_EQ(u32_at(dib, 8), 2u);
  EXPECT_EQ(u32_at(dib, 12), 1u | 32u << 16);  // planes, bits
  EXPECT_EQ(u32_at(dib, 16), 3u);              // BI_BITFIELDS
  EXPECT_EQ(u32_at(dib, 20), 24u);
  EXPECT_EQ(u32_at(dib, 40), 0x00FF0000u);
  EXPECT_EQ(u32_at(dib, 44), 0x0000FF00u);
  EXPECT_EQ(u32_at(dib, 48), 0x000000FFu);
  EXPECT_EQ(u32_at(dib, 52), 0xFF000000u);
  EXPECT_EQ(u32_at(dib, 56), 0x73524742u);  // sRGB
  // The first stored row is the picture's bottom row.
  EXPECT_EQ(u32_at(dib, 124), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(dib, 128), 0xFF000000u);
  EXPECT_EQ(u32_at(dib, 136), 0xFFFF0000u);  // red, opaque
  EXPECT_EQ(u32_at(dib, 140), 0x8000FF00u);  // green, alpha 128, not premultiplied
  EXPECT_EQ(u32_at(dib, 144), 0x000000FFu);  // blue, transparent
}

TEST(ClipboardBitmaps, DibIs24BitsOverWhiteWithPaddedRows) {
  std::vector<std::uint8_t> dib = make_dib(fixture());
  const std::size_t stride = 12;  // 9 bytes of pixels, padded to 4
  ASSERT_EQ(dib.size(), 40u + 2 * stride);
  EXPECT_EQ(u32_at(dib, 0), 40u);
  EXPECT_EQ(u32_at(dib, 12), 1u | 24u << 16);
  EXPECT_EQ(u32_at(dib, 16), 0u);  // BI_RGB
  EXPECT_EQ(u32_at(dib, 20), 2 * stride);
  const std::vector<std::uint8_t> bottom(dib.begin() + 40, dib.begin() + 40 + 9);
  const std::vector<std::uint8_t> top(dib.begin() + 40 + stride, dib.begin() + 40 + stride + 9);
  EXPECT_EQ(bottom, (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 30, 20, 10}));
  // Red stays red, half green goes pale, transparent blue becomes white.
  EXPECT_EQ(top, (std::vector<std::uint8_t>{0, 0, 255, 127, 255, 127, 255, 255, 255}));
}

// Rows of four pixels need no padding: each row ends where the next one
// starts, and the last one where the block ends.
TEST(ClipboardBitmaps, DibRowsWithoutPaddingKeepEveryPixel) {
  bgra_picture picture{4, 2, {}};
  for (std::uint8_t i = 0; i < 8; ++i) picture.pixels.insert(picture.pixels.end(), {i, std::uint8_t(i + 10), std::uint8_t(i + 20), 255});
  std::vector<std::uint8_t> dib = make_dib(picture);
  ASSERT_EQ(dib.size(), 40u + 2 * 12);
  EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 40, dib.end()),
            (std::vector<std::uint8_t>{4, 14, 24, 5, 15, 25, 6, 16, 26, 7, 17, 27,
                                       0, 10, 20, 1, 11, 21, 2, 12, 22, 3, 13, 23}));
}

TEST(ClipboardBitmaps, EmptyPictureGivesHeadersOnly) {
  EXPECT_EQ(make_dibv5({}).size(), 124u);
  EXPECT_EQ(make_dib({}).size(), 40u);
}

}  // namespace

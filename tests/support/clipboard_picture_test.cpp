/*
 * Checks the clipboard picture helpers against hand-built inputs: img src parsing, file URLs to
 * paths and back, and DIB reading over five layouts. dib() writes the same 2 x 2 picture each
 * time, so every DIB case compares against one top-row-first table, and the hash test reuses its
 * 32-bit output.
 */
#include "tests/support/clipboard_picture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct img_case {
  const char* html;
  const char* src;
};

class ImgSrc : public ::testing::TestWithParam<img_case> {};

TEST_P(ImgSrc, IsFoundAsBrowsersWriteIt) {
  EXPECT_EQ(first_img_src(GetParam().html), GetParam().src) << GetParam().html;
}

// The cases cover IMG and SRC in any case, single quotes, spaces around '=', a data-src that must
// not match, a src outside any img, an entity, and three inputs without a complete src that give
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImgSrc,
    ::testing::Values(img_case{"<img src=\"a.png\">", "a.png"},
                      img_case{"<IMG alt=x SRC='b.jpg' width=3>", "b.jpg"},
                      img_case{"<img src = c.gif>", "c.gif"},
                      img_case{"<img data-src=\"no\" src=\"yes\">", "yes"},
                      img_case{"<p>src=\"no\"</p><img src=\"a&amp;b\">", "a&b"},
                      img_case{"<img alt=\"no source\">", ""},
                      img_case{"<img src=\"unterminated>", ""},
                      img_case{"<img src=\"x\"", ""},
                      img_case{"text only", ""}));

TEST(FileUrl, PathsGoThereAndBack) {
  for (const char* path : {"Z:\\tmp\\qqsend-e2e.Ab12\\3.jpg", "C:\\a b\\#1%.png",
                           "D:\\\xE5\x9B\xBE\\1.jpg"}) {
    std::string url = file_url_of_path(path);
    // The URL may hold no raw space, '#', backslash or 0x80 byte, so these characters in the paths
    // come back only through percent escapes.
    EXPECT_EQ(url.find_first_of(" #\\\x80"), std::string::npos) << url;
    EXPECT_EQ(path_of_file_url(url), path);
  }
  EXPECT_EQ(file_url_of_path("C:\\a b\\1.jpg"), "file:///C:/a%20b/1.jpg");
  // The scheme is matched in any case, the drive letter keeps its case, and %zz, not two hex
  // digits, stays as written.
  EXPECT_EQ(path_of_file_url("FILE:///c:/x/%zz.png"), "c:\\x\\%zz.png");
  // A host, a path without a drive, another scheme, or nothing at all gives empty.
  for (const char* url : {"http://host/1.jpg", "file://host/share/1.jpg", "file:///1.jpg", ""})
    EXPECT_EQ(path_of_file_url(url), "") << url;
}

// A DIB of 2 x 2 pixels: top-left red, top-right green, bottom-left blue,
// bottom-right white, in the layout the header asks for.
std::vector<std::uint8_t> dib(int bits, bool top_down, std::uint32_t compression = 0,
                              std::uint32_t header = 40) {
  // The header starts zeroed; only its size, width, height, planes, bit count and compression are
  // set, at their BITMAPINFOHEADER offsets, in host byte order.
  std::vector<std::uint8_t> out(header, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
  put32(0, header);
  put32(4, 2);
  put32(8, top_down ? static_cast<std::uint32_t>(-2) : 2u);
  out[12] = 1;
  out[14] = static_cast<std::uint8_t>(bits);
  put32(16, compression);
  if (compression == 3) {
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    // A header of 52 bytes or more holds the three masks at offset 40; a 40-byte header is
    // followed by them as three DWORDs instead.
    if (header >= 52) {
      for (int i = 0; i < 3; ++i) put32(40 + 4 * i, masks[i]);
    } else {
      for (std::uint32_t m : masks) out.insert(out.end(), {0, 0, 0, 0}), std::memcpy(&out[out.size() - 4], &m, 4);
    }
  }
  const std::uint8_t bgr[2][2][3] = {{{0, 0, 255}, {0, 255, 0}}, {{255, 0, 0}, {255, 255, 255}}};
  for (int r = 0; r < 2; ++r) {
    // bgr is indexed top row first, so a bottom-up DIB stores picture row 1 first.
    int y = top_down ? r : 1 - r;
    // Rows are padded to 4 bytes with nonzero 0xAB: a 24-bit row of 6 bytes gets 2, a 32-bit row
    // of 8 gets none.
    std::size_t row_start = out.size();
    for (int x = 0; x < 2; ++x) {
      out.insert(out.end(), bgr[y][x], bgr[y][x] + 3);
      if (bits == 32) out.push_back(0);
    }
    while ((out.size() - row_start) % 4) out.push_back(0xAB);  // row padding
  }
  return out;
}

struct dib_case {
  const char* name;
  std::vector<std::uint8_t> data;
};

class DibPixels : public ::testing::TestWithParam<dib_case> {};

TEST_P(DibPixels, ComeOutTopRowFirst) {
  bgra_picture picture;
  const std::vector<std::uint8_t>& data = GetParam().data;
  // The result is BGRA, 4 bytes a pixel, top row first; only the three colour bytes of each pixel
  // are compared.
  ASSERT_TRUE(picture_of_dib(data.data(), data.size(), picture));
  ASSERT_EQ(picture.width, 2u);
  ASSERT_EQ(picture.height, 2u);
  const std::uint8_t expected_bgr[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(picture.pixels[i * 4 + c], expected_bgr[i][c]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DibPixels,
    ::testing::Values(dib_case{"Rgb24BottomUp", dib(24, false)},
                      dib_case{"Rgb24TopDown", dib(24, true)},
                      dib_case{"Rgb32BottomUp", dib(32, false)},
                      dib_case{"Bitfields32AfterHeader", dib(32, false, 3)},
                      dib_case{"Bitfields32InV5Header", dib(32, true, 3, 124)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DibPixels, RefusesWhatItCannotReadWholly) {
  bgra_picture picture;
  std::vector<std::uint8_t> good = dib(24, false);
  std::vector<std::uint8_t> bad_bits = dib(24, false);
  bad_bits[14] = 8;  // palette pictures are not read
  std::vector<std::uint8_t> rle = dib(24, false, 1);
  std::vector<std::uint8_t> huge_header = good;
  // The header size 40 (0x28) becomes 0x1028, 4136 bytes, against the 56 bytes the block holds.
  huge_header[1] = 0x10;
  std::vector<std::uint8_t> zero_width = good;
  zero_width[4] = 0;
  for (const auto& data : {bad_bits, rle, huge_header, zero_width})
    EXPECT_FALSE(picture_of_dib(data.data(), data.size(), picture));
  // One byte short of the last row.
  EXPECT_FALSE(picture_of_dib(good.data(), good.size() - 1, picture));
  // The good block is 56 bytes; 39 is one byte short of its 40-byte header.
  EXPECT_FALSE(picture_of_dib(good.data(), 39, picture));
  EXPECT_FALSE(picture_of_dib(nullptr, 0, picture));
}

TEST(ColourHash, TellsPicturesApartButNotTheirAlpha) {
  bgra_picture a;
  ASSERT_TRUE(picture_of_dib(dib(32, false).data(), dib(32, false).size(), a));
  bgra_picture b = a;
  // dib wrote 0 in each fourth byte; b carries 255 there and must hash the same.
  for (std::size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = 255;
  EXPECT_EQ(colour_hash(a), colour_hash(b));
  b.pixels[0] ^= 1;
  EXPECT_NE(colour_hash(a), colour_hash(b));
  bgra_picture swapped = a;  // the same bytes as a mirrored picture
  // Swaps the first two pixels: the same bytes in another order must hash differently.
  std::swap_ranges(swapped.pixels.begin(), swapped.pixels.begin() + 4, swapped.pixels.begin() + 4);
  EXPECT_NE(colour_hash(a), colour_hash(swapped));
}

}  // namespace

#include "clipboard/picture_loader_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "clipboard/picture_decoder_win32.h"
#include "runtime/wide_text_win32.h"
#include "tests/clipboard/picture_fixtures_win32.h"

namespace {

std::string folder;
std::wstring wide_path_of(const std::string& name) { return acp_to_wide(folder + "\\" + name); }

int decodes = 0;
decode_result counted_decode(const std::vector<std::uint8_t>& bytes, bgra_picture& picture) {
  ++decodes;
  return decode_picture(bytes, picture);
}

// 4 x 4 pictures decode to 64 bytes of BGRA; the pixels kept are bounded
// to two of them.
class PictureLoaderBounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    folder = fixture_folder("qqsend_picture_loader_test");
    for (const char* name : {"a.png", "b.png", "c.png"})
      write_file(folder + "\\" + name, png_of(solid_picture(4, 4, name[0], 0, 0)));
    write_file(folder + "\\big.png", png_of(solid_picture(8, 8, 1, 2, 3)));  // 256 bytes
  }
  static void TearDownTestSuite() { OleUninitialize(); }
  void SetUp() override {
    set_picture_cache_bounds(1u << 20, 128);
    decodes = 0;
    set_picture_decoder(counted_decode);
  }
  void TearDown() override {
    set_picture_decoder(nullptr);
    set_picture_cache_bounds(file_bytes_bound, decoded_pixels_bound);
  }
  // Loads the picture and gives the blue of its first pixel.
  static int load(const char* name) {
    loaded_picture picture;
    EXPECT_EQ(load_picture(wide_path_of(name), picture), send_skip::none) << name;
    return picture.pixels ? picture.pixels->pixels.at(0) : -1;
  }
};

// Over the bound the picture used least recently is dropped and decoded
// again when it comes back; the others are not decoded again.
TEST_F(PictureLoaderBounds, KeepsThePicturesUsedLastWithinTheBound) {
  EXPECT_EQ(load("a.png"), 'a');
  EXPECT_EQ(load("b.png"), 'b');
  EXPECT_EQ(load("a.png"), 'a');
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(load("c.png"), 'c');  // b, used least recently, goes
  EXPECT_EQ(decodes, 3);
  EXPECT_EQ(load("a.png"), 'a');
  EXPECT_EQ(load("c.png"), 'c');
  EXPECT_EQ(decodes, 3);
  EXPECT_EQ(load("b.png"), 'b');
  EXPECT_EQ(decodes, 4);
}

// A picture larger than the whole bound is decoded for each use and
// pushes out nothing.
TEST_F(PictureLoaderBounds, APictureLargerThanTheBoundIsDecodedEachTime) {
  EXPECT_EQ(load("a.png"), 'a');
  EXPECT_EQ(load("big.png"), 1);
  EXPECT_EQ(load("big.png"), 1);
  EXPECT_EQ(load("a.png"), 'a');
  EXPECT_EQ(decodes, 3);
}

}  // namespace

/*
 * Checks the picture decoder against files made at test time: each case decodes one file and, when
 * decoded is expected, compares the size and the BGRA bytes within a per-channel tolerance, while
 * the other cases fix which failures read as unreadable and which as too large. Two more tests
 * cover PNG detection by signature and an encode that is given a stop flag.
 */
#include "clipboard/picture_decoder_win32.h"

#include <gtest/gtest.h>

#include <wincodec.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/clipboard/picture_fixtures_win32.h"
#include "tests/support/wic_encoder_win32.h"

namespace {

class PictureDecoder : public ::testing::Test {
 protected:
  // The fixtures build PNG and JPEG files through WIC encoders, so COM must be up before any
  // case's file is made.
  static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  static void TearDownTestSuite() { CoUninitialize(); }
};

struct decode_case {
  const char* name;
  // This is called inside the test body, after SetUpTestSuite, because the case values themselves
  // are built when the suite is registered, before COM is initialised.
  std::function<bytes()> file;
  decode_result result;
  bgra_picture expected;  // compared when decoded
  int tolerance;          // per channel, for lossy formats
};

class DecodeFixture : public PictureDecoder, public ::testing::WithParamInterface<decode_case> {};

// Each kind of file gives its size and its pixels as straight-alpha BGRA;
// what is not a whole picture is unreadable, and what is too big says so.
TEST_P(DecodeFixture, GivesThePixelsOrWhyNot) {
  const decode_case& c = GetParam();
  bytes file = c.file();
  bgra_picture picture;
  ASSERT_EQ(decode_picture(file, picture), c.result);
  if (c.result != decode_result::decoded) return;
  ASSERT_EQ(picture.width, c.expected.width);
  ASSERT_EQ(picture.height, c.expected.height);
  ASSERT_EQ(picture.pixels.size(), c.expected.pixels.size());
  // Each byte may differ by at most the tolerance: the JPEG case allows 6 and the lossless cases
  // allow 0.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    EXPECT_LE(std::abs(picture.pixels[i] - c.expected.pixels[i]), c.tolerance) << "byte " << i;
}

bytes truncated(bytes file) {
  // Half of a 64 x 64 PNG keeps its signature and header but loses image data, so it must read as
  // unreadable.
  file.resize(file.size() / 2);
  return file;
}

// The case name becomes the test's suffix; the last case's BMP holds only headers that claim 6000
// x 6000 (36,000,000 pixels), so too_large has to come from the headers alone.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeFixture,
    ::testing::Values(
        decode_case{"PngWithAlpha", [] { return png_of(alpha_fixture()); }, decode_result::decoded,
                    alpha_fixture(), 0},
        decode_case{"Jpeg", [] { return jpeg_of(solid_picture(16, 8, 200, 120, 40)); },
                    decode_result::decoded, solid_picture(16, 8, 200, 120, 40), 6},
        decode_case{"Gif", [] { return gif_red_pixel(false); }, decode_result::decoded,
                    {1, 1, {0, 0, 255, 255}}, 0},
        decode_case{"GifTransparent", [] { return gif_red_pixel(true); }, decode_result::decoded,
                    {1, 1, {0, 0, 255, 0}}, 0},
        decode_case{"Bmp", [] { return bmp_of(solid_picture(3, 2, 1, 2, 3)); },
                    decode_result::decoded, solid_picture(3, 2, 1, 2, 3), 0},
        decode_case{"TruncatedPng", [] { return truncated(png_of(solid_picture(64, 64, 9, 8, 7))); },
                    decode_result::unreadable, {}, 0},
        decode_case{"NotAPicture", [] { return bytes{'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'}; },
                    decode_result::unreadable, {}, 0},
        decode_case{"Empty", [] { return bytes{}; }, decode_result::unreadable, {}, 0},
        decode_case{"WiderThanTheBound",
                    [] { return png_of(solid_picture(largest_picture_side + 1, 1, 0, 0, 0)); },
                    decode_result::too_large, {}, 0},
        decode_case{"MorePixelsThanTheBound",
                    [] { return bmp_of(bgra_picture{6000, 6000, {}}, false); },
                    decode_result::too_large, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureDecoder, TellsAPngByItsSignatureNotItsName) {
  EXPECT_TRUE(is_png(png_of(alpha_fixture())));
  EXPECT_FALSE(is_png(jpeg_of(solid_picture(8, 8, 1, 2, 3))));
  // The first four signature bytes by themselves must not count as PNG.
  EXPECT_FALSE(is_png(bytes{0x89, 'P', 'N', 'G'}));
}

// An encode told to stop gives nothing; one left to run gives the picture.
TEST_F(PictureDecoder, AnEncodeToldToStopGivesNothing) {
  bgra_picture picture = solid_picture(300, 200, 1, 2, 3);
  // The flag is set before the encode starts, so this first call must give up.
  std::atomic<bool> stop{true};
  bytes encoded;
  EXPECT_FALSE(encode_picture(picture, GUID_ContainerFormatPng, encoded, &stop));
  stop = false;
  // The buffer left by the stopped encode is reused, so a finished encode must still yield a whole
  // PNG in it.
  ASSERT_TRUE(encode_picture(picture, GUID_ContainerFormatPng, encoded, &stop));
  bgra_picture back;
  ASSERT_EQ(decode_picture(encoded, back), decode_result::decoded);
  // PNG is lossless, so every byte must come back unchanged.
  EXPECT_EQ(back.pixels, picture.pixels);
}

}  // namespace

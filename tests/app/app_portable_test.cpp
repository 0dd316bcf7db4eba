// Window placement and the badge picture: decoding and blending.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/badge_picture.h"
#include "app/notice_lines.h"
#include "app/window_geometry.h"

namespace {

// Each case pairs a screen size with the origin centred_origin must return. The rows imply a 380 x
// 236 window at 96 dpi: (800 − 380) / 2 = 210 and (600 − 236) / 2 = 182.
struct screen_case {
  int width, height;
  int left, top;
};

// For 801 x 601, (801 − 380) / 2 = 421 / 2 = 210 in integer division, so the odd pixel is dropped.
// For a 301-wide screen, (301 − 380) / 2 = −79 / 2 gives −39, because C++ division truncates
// towards zero; flooring would give −40. Height 235 gives −1 / 2 = 0.
TEST(CentredOrigin, HalvesTheRestTruncatingTowardsZero) {
  const screen_case cases[] = {
      {800, 600, 210, 182},
      {640, 480, 130, 122},
      {801, 601, 210, 182},  // odd remainders are dropped
      {380, 236, 0, 0},
      {301, 235, -39, 0},  // smaller than the window: towards zero, not down
  };
  for (const screen_case& c : cases) {
    window_origin origin = centred_origin(c.width, c.height);
    EXPECT_EQ(origin.left, c.left) << c.width << " x " << c.height;
    EXPECT_EQ(origin.top, c.top) << c.width << " x " << c.height;
  }
}

// The design's rectangles, as the window shows them at 96 dpi.
const design_rect design_rects[] = {
    {172, 94, 32, 40}, {304, 180, 61, 20}, {9, 113, 279, 112}, {47, 56, 56, 24},
    {24, 24, 80, 24},  {262, 57, 89, 23},  {206, 58, 56, 24},  {298, 30, 16, 16},
    {310, 24, 40, 24}, {262, 24, 32, 24},  {206, 24, 56, 24},  {206, 94, 146, 32},
    {103, 58, 88, 24}, {104, 24, 86, 24},  {9, 138, 279, 62},
};

// One expected outcome per dpi: the outer window size, the origin centred on an 800 x 600 screen,
// the label font height, and all 15 scaled control rectangles. The rectangles are indexed like
// control_places, which the loop below relies on.
struct dpi_case {
  int dpi;
  int width, height;    // outer size
  int left, top;        // centred on 800 x 600
  int label_font;       // link and help fonts
  design_rect rects[15];  // in the table's order
};

// Worked out by hand: each value × dpi ÷ 96, halves rounded up.
const dpi_case dpi_cases[] = {
    {96, 380, 236, 210, 182, -12,
     {{172, 94, 32, 40}, {304, 180, 61, 20}, {9, 113, 279, 112}, {47, 56, 56, 24},
      {24, 24, 80, 24}, {262, 57, 89, 23}, {206, 58, 56, 24}, {298, 30, 16, 16},
      {310, 24, 40, 24}, {262, 24, 32, 24}, {206, 24, 56, 24}, {206, 94, 146, 32},
      {103, 58, 88, 24}, {104, 24, 86, 24}, {9, 138, 279, 62}}},
    {120, 475, 295, 162, 152, -15,
     {{215, 118, 40, 50}, {380, 225, 76, 25}, {11, 141, 349, 140}, {59, 70, 70, 30},
      {30, 30, 100, 30}, {328, 71, 111, 29}, {258, 73, 70, 30}, {373, 38, 20, 20},
      {388, 30, 50, 30}, {328, 30, 40, 30}, {258, 30, 70, 30}, {258, 118, 183, 40},
      {129, 73, 110, 30}, {130, 30, 108, 30}, {11, 173, 349, 78}}},
    {144, 570, 354, 115, 123, -18,
     {{258, 141, 48, 60}, {456, 270, 92, 30}, {14, 170, 419, 168}, {71, 84, 84, 36},
      {36, 36, 120, 36}, {393, 86, 134, 35}, {309, 87, 84, 36}, {447, 45, 24, 24},
      {465, 36, 60, 36}, {393, 36, 48, 36}, {309, 36, 84, 36}, {309, 141, 219, 48},
      {155, 87, 132, 36}, {156, 36, 129, 36}, {14, 207, 419, 93}}},
    {192, 760, 472, 20, 64, -24,
     {{344, 188, 64, 80}, {608, 360, 122, 40}, {18, 226, 558, 224}, {94, 112, 112, 48},
      {48, 48, 160, 48}, {524, 114, 178, 46}, {412, 116, 112, 48}, {596, 60, 32, 32},
      {620, 48, 80, 48}, {524, 48, 64, 48}, {412, 48, 112, 48}, {412, 188, 292, 64},
      {206, 116, 176, 48}, {208, 48, 172, 48}, {18, 276, 558, 124}}},
};

// Each field is compared separately, so a failure names the coordinate that differs. Together with
// the SCOPED_TRACE in the callers, this locates the control and the dpi.
void expect_rect(const design_rect& actual, const design_rect& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

// The count is asserted first because design_rects and dpi_case::rects hold exactly 15 entries, so
// a longer control_places would be read past their end. At 96 dpi, scale_rect must return each
// rectangle unchanged.
TEST(Layout, At96DpiEveryPlaceIsTheDesignsOwn) {
  ASSERT_EQ(control_place_count, 15u);
  for (std::size_t i = 0; i < control_place_count; ++i) {
    SCOPED_TRACE(i);
    expect_rect(control_places[i].rect, design_rects[i]);
    expect_rect(scale_rect(control_places[i].rect, 96), design_rects[i]);
  }
  EXPECT_EQ(main_window_size(96).width, main_window_width);
  EXPECT_EQ(main_window_size(96).height, main_window_height);
}

// Worked example at 120 dpi: 380 × 120 ÷ 96 = 475 wide, so the origin is (800 − 475) / 2 = 162.
// The font is −12 × 1.25 = −15. The badge top is 94 × 1.25 = 117.5, which rounds up to 118.
TEST(Layout, WindowControlsAndFontsScaleWithTheDpi) {
  for (const dpi_case& c : dpi_cases) {
    SCOPED_TRACE(c.dpi);
    window_size size = main_window_size(c.dpi);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    window_origin origin = centred_origin(800, 600, c.dpi);
    EXPECT_EQ(origin.left, c.left);
    EXPECT_EQ(origin.top, c.top);
    EXPECT_EQ(label_font_height(c.dpi), c.label_font);
    for (std::size_t i = 0; i < control_place_count; ++i) {
      SCOPED_TRACE(control_places[i].name);
      expect_rect(scale_rect(control_places[i].rect, c.dpi), c.rects[i]);
    }
  }
}

// The notice's place lies below the badge (图片框1) and the counter
// (标签3), beside the contact link (标签1), and ends where the link ends.
TEST(Layout, TheNoticeMeetsNoOtherControlThanTheHelpItReplaces) {
  // A missing name records a failure and returns a zero rectangle, so the loop still runs and
  // reports every overlap instead of stopping at the lookup.
  auto place = [](const char* name) {
    for (const control_place& p : control_places)
      if (std::string(p.name) == name) return p.rect;
    ADD_FAILURE() << name << " has no place";
    return design_rect{};
  };
  const design_rect notice = place("标签2");
  // The notice itself and 透明标签6 are skipped: the notice is shown in the help text's place, so
  // those two are expected to overlap.
  for (const control_place& other : control_places) {
    if (std::string(other.name) == "标签2" || std::string(other.name) == "透明标签6") continue;
    const design_rect& r = other.rect;
    // Two rectangles are apart when one starts at or beyond the other's far edge (left + width,
    // top + height) on either axis. Because the comparison is >=, rectangles that only share an
    // edge count as apart.
    bool apart = r.left >= notice.left + notice.width || notice.left >= r.left + r.width ||
                 r.top >= notice.top + notice.height || notice.top >= r.top + r.height;
    EXPECT_TRUE(apart) << "标签2 meets " << other.name;
  }
  design_rect link = place("标签1");
  // The notice and the contact link must end on the same bottom edge.
  EXPECT_EQ(notice.top + notice.height, link.top + link.height);
}

// Widths as a CJK font has them: ideographs and full-width marks 12,
// anything else 6; a surrogate pair counts once, at its second half.
std::size_t fit_cjk(const char16_t* text, std::size_t length, int width, void*) {
  // fit_cjk returns how many UTF-16 units fit in width, which is the index of the first unit that
  // overflows. For example, "一二三四五" at width 50 totals 48 after four characters and 60 after the
  // fifth, so it returns 4.
  int used = 0;
  for (std::size_t i = 0; i < length; ++i) {
    bool high_half = text[i] >= 0xD800 && text[i] < 0xDC00;
    // A high surrogate costs 0. Its low half (0xDC00 and up, so above 0x2E80) costs 12, which
    // makes a pair cost 12 in all. Units from U+2E80 up, such as "。" (U+3002) and the full-width
    // colon (U+FF1A), cost 12; ASCII costs 6.
    used += high_half ? 0 : text[i] >= 0x2E80 ? 12 : 6;
    if (used > width) return i;
  }
  return length;
}

// A named input for notice_lines: the notice text, the line width passed to the fit function, and
// the lines it must return.
struct lines_case {
  const char* name;
  std::u16string notice;
  int width;
  std::vector<std::u16string> lines;
};

// Colon case at width 120: "未发送 " is 3 × 12 + 6 = 42, "32767.jpeg" adds 60, and "：" adds 12, for
// 114. "无" would reach 126, so the line breaks right after the colon.
TEST(NoticeLines, BreakAfterAMarkWhereTheLineHoldsOneElseAfterWhatFits) {
  const lines_case cases[] = {
      {"fits whole", u"未开始：图片范围应为整数", 279, {u"未开始：图片范围应为整数"}},
      {"after the comma", u"已停止：聊天窗口连续 3 次没有取走图片，请把光标放进聊天输入框", 279,
       {u"已停止：聊天窗口连续 3 次没有取走图片，", u"请把光标放进聊天输入框"}},
      {"after the colon", u"未发送 32767.jpeg：无法读取这张图片", 120,
       {u"未发送 32767.jpeg：", u"无法读取这张图片"}},
      {"no mark: after what fits", u"一二三四五六七八九十", 50, {u"一二三四", u"五六七八", u"九十"}},
      // "。" may not start a line: the character before it comes along.
      {"no closing mark first", u"一二三四。五六", 48, {u"一二三", u"四。五六"}},
      // A pair that fits only in half goes whole to the next line.
      {"surrogate pair whole", u"一二😀三", 30, {u"一二", u"😀三"}},
      {"wider than the line", u"😀一", 5, {u"😀", u"一"}},
      {"nothing", u"", 100, {}},
  };
  // In the "。" case at width 48, fit_cjk gives 4. Since "。" may not open a line, "四" moves down
  // with it. In the emoji cases, the count falls between the surrogate halves, and the whole pair
  // is expected on one line, even when it alone is wider than the line.
  for (const lines_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::u16string> lines = notice_lines(c.notice, c.width, fit_cjk, nullptr);
    EXPECT_EQ(lines, c.lines);
  }
}

// value is scaled by to_dpi / from_dpi; expected is the rounded result.
struct scale_case {
  int value, from_dpi, to_dpi, expected;
};

// The default GUI font is made at the system's dpi and rescaled from there.
TEST(ScaleBetween, RoundsToNearestWithHalvesAwayFromZero) {
  // −11 × 144 ÷ 96 = −16.5, which must become −17, rounding away from zero rather than up. A
  // from_dpi of 0 must leave the value as it is instead of dividing by it.
  const scale_case cases[] = {
      {-11, 96, 144, -17},  // −16.5
      {11, 96, 144, 17},    {-11, 96, 120, -14},  // −13.75
      {-17, 144, 96, -11},  // −11.33
      {-17, 144, 192, -23},  // −22.67
      {47, 96, 120, 59},    {0, 96, 192, 0},
      {-12, 96, 96, -12},   {7, 0, 144, 7},  // no dpi known: left as it is
  };
  for (const scale_case& c : cases)
    EXPECT_EQ(scale_between(c.value, c.from_dpi, c.to_dpi), c.expected)
        << c.value << " from " << c.from_dpi << " to " << c.to_dpi;
}

// A dpi and the badge picture size expected for it.
struct badge_case {
  int dpi, size;
};

// The wanted size is 32 × dpi ÷ 96 rounded, and the largest picture not above it is taken. The
// cases imply pictures of 32, 40, 48 and 64. At 110 dpi, 36.67 rounds to 37, which is under 40, so
// 32 is taken. At 168 dpi the wanted 56 falls to 48. At 72 dpi the wanted 24 is below every
// picture, so the smallest, 32, is taken.
TEST(BadgeSize, TakesTheScaledSizeOrTheLargestSmallerPicture) {
  const badge_case cases[] = {
      {96, 32}, {120, 40}, {144, 48}, {192, 64},  // 100, 125, 150, 200 %
      {72, 32},                                   // below the design: the smallest
      {168, 48},                                  // 175 %: 56 would be wanted
      {288, 64},                                  // 300 %: the largest
      {110, 32},                                  // 36.7 → 37: not yet 40
  };
  for (const badge_case& c : cases) EXPECT_EQ(badge_size_for_dpi(c.dpi), c.size) << c.dpi;
}

// The file is read in binary mode, so no newline translation alters the PNG or ICO bytes.
std::vector<std::uint8_t> resource_file(const std::string& name) {
  std::ifstream file(std::string(RESOURCES_DIR) + "/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::uint8_t> badge_file() { return resource_file("badge.png"); }

// Only the 32-pixel picture has the plain name; for example, 48 gives "badge-48.png".
std::string badge_name(int size) {
  return size == 32 ? "badge.png" : "badge-" + std::to_string(size) + ".png";
}

// Pixels are 4 bytes each (R, G, B, A), stored row by row. For example, (1, 2) in a 32-wide
// picture is at (2 × 32 + 1) × 4 + 3 = 263.
std::uint8_t alpha_at(const rgba_picture& picture, int x, int y) {
  return picture.rgba[(y * picture.width + x) * 4 + 3];
}

// Every size the window may ask for is drawn for itself.
TEST(DecodePng, EachBadgeIsSquareWithTransparentCornersAndOpaqueMiddle) {
  // The badge stands on a corner. So the picture's corners are transparent, its centre is opaque,
  // and the pixel one row below the top middle is part of the badge's top point.
  for (int size : badge_sizes) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> bytes = resource_file(badge_name(size));
    rgba_picture badge;
    ASSERT_TRUE(decode_png(bytes.data(), bytes.size(), badge));
    ASSERT_EQ(badge.width, size);
    ASSERT_EQ(badge.height, size);
    ASSERT_EQ(badge.rgba.size(), std::size_t(size) * size * 4);
    const int last = size - 1, middle = size / 2;
    for (int corner : {0, last}) {
      EXPECT_EQ(alpha_at(badge, corner, 0), 0);
      EXPECT_EQ(alpha_at(badge, corner, last), 0);
    }
    EXPECT_EQ(alpha_at(badge, middle, middle), 255);
    EXPECT_GT(alpha_at(badge, middle, 1), 0);  // standing on a corner: the top point
    // The yellow of the badge between its rim and the face.
    const std::uint8_t* yellow = &badge.rgba[(middle * size + size / 8) * 4];
    EXPECT_GT(yellow[0], 200);
    EXPECT_GT(yellow[1], 150);
    EXPECT_LT(yellow[2], 80);
  }
}

// Reads count bytes starting at at, the last byte first, so {0x20, 0x00} gives 32. bytes.at throws
// on a short file, so a truncated icon fails the test instead of reading past the vector.
unsigned little_endian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  unsigned value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
  return value;
}

// Task bar, title bar and Explorer each find their own size, each a PNG
// with alpha.
TEST(ProgramIcon, CarriesEachSizeWithAlpha) {
  std::vector<std::uint8_t> icon = resource_file("qqsend.ico");
  ASSERT_GE(icon.size(), 6u);
  // An ICO header holds the type at bytes 2–3 (1 for an icon) and the image count at bytes 4–5.
  // The 16-byte directory entries start at byte 6.
  ASSERT_EQ(little_endian(icon, 2, 2), 1u);  // an icon, not a cursor
  const int sizes[] = {16, 24, 32, 48, 64, 256};
  ASSERT_EQ(little_endian(icon, 4, 2), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(sizes[i]);
    // Entry i starts at 6 + 16 × i, so the 256-pixel entry (i = 5) is at 86. A width byte of 0
    // stands for 256.
    std::size_t entry = 6 + 16 * i;
    int width = icon.at(entry) ? icon.at(entry) : 256;
    EXPECT_EQ(width, sizes[i]);
    EXPECT_EQ(little_endian(icon, entry + 6, 2), 32u);  // bits per pixel
    unsigned length = little_endian(icon, entry + 8, 4);
    unsigned offset = little_endian(icon, entry + 12, 4);
    // The offset and length are checked against the file size before &icon[offset] is handed to
    // decode_png, so the decoder never gets a range past the data.
    ASSERT_LE(std::size_t(offset) + length, icon.size());
    rgba_picture picture;
    ASSERT_TRUE(decode_png(&icon[offset], length, picture));
    EXPECT_EQ(picture.width, sizes[i]);
    EXPECT_EQ(alpha_at(picture, 0, 0), 0);
    EXPECT_EQ(alpha_at(picture, sizes[i] / 2, sizes[i] / 2), 255);
  }
}

// Four inputs must be refused: empty input, a non-PNG signature, the 8-byte signature alone, and
// the first half of a real file. The width is preset to 5 so the test can show that a failed
// decode resets the picture to width 0 with no pixels.
TEST(DecodePng, RefusesWhatIsNoWholePng) {
  std::vector<std::uint8_t> bytes = badge_file();
  const std::vector<std::uint8_t> not_png = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      not_png,
      std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),  // signature only
      std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),
  };
  for (const auto& c : cases) {
    rgba_picture picture;
    picture.width = 5;
    EXPECT_FALSE(decode_png(c.data(), c.size(), picture)) << c.size() << " bytes";
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.rgba.empty());
  }
}

// A red channel value, its alpha, the opaque red beneath it, and the red expected after blending.
struct blend_case {
  std::uint8_t over, alpha, under, expected;
};

// 200 at alpha 128 over 100 expects 150, since 200 × 128 / 255 + 100 × 127 / 255 ≈ 100.4 + 49.8.
// Only red is checked, by shifting the 0x00RRGGBB result right by 16. This works because the top
// byte is zero.
TEST(BlendOver, MixesEachChannelByAlphaIntoOpaqueRgb) {
  const blend_case cases[] = {
      {200, 0, 100, 100}, {200, 255, 100, 200}, {200, 128, 100, 150}, {255, 1, 0, 1},
      {0, 254, 255, 1},
  };
  for (const blend_case& c : cases) {
    rgba_picture picture;
    picture.width = 1;
    picture.height = 1;
    picture.rgba = {c.over, 0, 0, c.alpha};
    std::vector<std::uint32_t> pixels = blend_over(picture, c.under, 10, 20);
    ASSERT_EQ(pixels.size(), 1u);
    SCOPED_TRACE(int(c.alpha));
    EXPECT_EQ(pixels[0] >> 16, c.expected);  // red
  }
  // The two pixels show row order and both ends of alpha. At alpha 255 the pixel keeps its own
  // 0x010203; at alpha 0 it takes the underlying colour (7, 8, 9) as 0x070809.
  rgba_picture two;
  two.width = 2;
  two.height = 1;
  two.rgba = {1, 2, 3, 255, 9, 9, 9, 0};
  EXPECT_EQ(blend_over(two, 7, 8, 9), (std::vector<std::uint32_t>{0x010203u, 0x070809u}));
}

}  // namespace

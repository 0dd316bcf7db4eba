// The send run's notice in the real window: whole in the notice label in
// place of the help text, its short form at the caption's tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/caption_notice_win32.h"
#include "app/controls_win32.h"
#include "runtime/wide_text_win32.h"
#include "tests/app/window_fixture_win32.h"

namespace {

class WindowNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_window());
    SetWindowTextW(main_window, L"QQ群图片连发助手");
  }
  void TearDown() override { destroy_window(); }
};

std::wstring text_of(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// The notice label's red (0xC00000), smoothed at the glyphs' edges: red
// well above green and blue.
std::size_t red_pixels(const window_capture& shot, const RECT& area) {
  std::vector<std::uint32_t> pixels = pixels_in(shot, area);
  return static_cast<std::size_t>(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) {
    int red = p >> 16 & 0xFF, green = p >> 8 & 0xFF, blue = p & 0xFF;
    return red > green + 80 && red > blue + 80;
  }));
}

TEST_F(WindowNotice, ShowsWholeInThePlaceOfTheHelpAndLeavesTheCaptionItsShortForm) {
  const std::u16string notice = u"已停止：聊天窗口连续 3 次没有取走图片，请把光标放进聊天输入框";
  ASSERT_FALSE(IsWindowVisible(标签2)) << "no notice before the first";
  show_caption_notice(notice);
  pump();
  EXPECT_TRUE(IsWindowVisible(标签2));
  EXPECT_FALSE(IsWindowVisible(透明标签6));
  EXPECT_EQ(text_of(标签2), wide_of(notice));
  EXPECT_EQ(text_of(main_window), L"QQ群图片连发助手 - 已停止");
  EXPECT_EQ(text_of(标签3), L"当前已发送：0");  // the counter keeps its text
  window_capture shot = capture_client();
  EXPECT_GT(red_pixels(shot, client_rect_of(标签2)), 200u) << "the notice is drawn in red";
  EXPECT_EQ(red_pixels(shot, {0, 0, shot.width, client_rect_of(标签2).top}), 0u)
      << "and nowhere above its label";

  show_caption_notice(u"");
  pump();
  EXPECT_FALSE(IsWindowVisible(标签2));
  EXPECT_TRUE(IsWindowVisible(透明标签6));
  EXPECT_EQ(text_of(main_window), L"QQ群图片连发助手");
  EXPECT_EQ(red_pixels(capture_client(), client_rect_of(标签2)), 0u);
}

// One notice after another keeps the caption's own text once.
TEST_F(WindowNotice, ALaterNoticeTakesTheEarliersPlace) {
  show_caption_notice(u"未发送 7.jpg：找不到这个文件");
  show_caption_notice(u"未开始：图片范围应为整数");
  EXPECT_EQ(text_of(main_window), L"QQ群图片连发助手 - 未开始");
  EXPECT_EQ(text_of(标签2), L"未开始：图片范围应为整数");
}

TEST(CaptionShortForm, IsTheNoticeUpToItsFirstColon) {
  EXPECT_EQ(caption_short_form(u"未发送 12.jpg：找不到这个文件"), u"未发送 12.jpg");
  EXPECT_EQ(caption_short_form(u"已停止：按键没有送达（聊天窗口权限更高，或屏幕已锁定）"), u"已停止");
  EXPECT_EQ(caption_short_form(u"没有冒号的提示"), u"没有冒号的提示");
}

TEST_F(WindowNotice, EveryNoticeIsWholeAt96Dpi) { EXPECT_EQ(cut_notices(), ""); }

}  // namespace

#include "sending/send_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "sending/integrity_level.h"

namespace {

struct skip_case {
  send_skip why;
  const char16_t* notice;
};

TEST(SkipNotice, NamesTheFileAndWhy) {
  const skip_case cases[] = {
      {send_skip::missing_file, u"未发送 7.jpg：找不到这个文件"},
      {send_skip::unreadable_picture, u"未发送 7.jpg：无法读取这张图片"},
      {send_skip::picture_too_large, u"未发送 7.jpg：图片太大"},
      {send_skip::out_of_memory, u"未发送 7.jpg：内存不足"},
      {send_skip::clipboard_not_reached, u"未发送 7.jpg：没能复制到剪贴板"},
      {send_skip::not_taken, u"未发送 7.jpg：聊天窗口没有取走图片"},
      {send_skip::none, u""},
      {send_skip::stopped, u""},  // the run ended: F6 or the close box, nothing to explain
  };
  for (const skip_case& c : cases)
    EXPECT_EQ(skip_notice(c.why, u"D:\\群图\\7.jpg"), c.notice) << static_cast<int>(c.why);
}

// The name as the file system has it: no code page stands between.
TEST(SkipNotice, NamesAFileOutsideEveryCodePageAsItIs) {
  const std::u16string path = u"D:\\照片 한글 ☺ é\\3.그림\U0001F600";
  const std::u16string notice = u"未发送 3.그림\U0001F600：找不到这个文件";
  EXPECT_EQ(skip_notice(send_skip::missing_file, path), notice);
}

TEST(RefusalNotice, SaysWhyTheRunStoppedOrDidNotStart) {
  EXPECT_EQ(refusal_notice(run_refusal::own_window_in_front), u"未开始：请先点击聊天输入框，再按 F5");
  EXPECT_EQ(refusal_notice(run_refusal::target_changed), u"已停止：聊天窗口不在最前面了");
  EXPECT_EQ(refusal_notice(run_refusal::elevated_target),
            u"未开始：聊天程序以更高权限运行，请让两者以相同权限运行");
  EXPECT_EQ(refusal_notice(run_refusal::count_not_whole), u"未开始：发送次数应为不小于 1 的整数");
  EXPECT_EQ(refusal_notice(run_refusal::interval_not_whole),
            u"未开始：发送间隔应为不小于 0 的整数（毫秒）");
  EXPECT_EQ(refusal_notice(run_refusal::range_not_whole), u"未开始：图片范围应为整数");
  EXPECT_EQ(refusal_notice(run_refusal::pictures_not_taken),
            u"已停止：聊天窗口连续 3 次没有取走图片，请把光标放进聊天输入框");
  EXPECT_EQ(refusal_notice(run_refusal::keys_not_delivered),
            u"已停止：按键没有送达（聊天窗口权限更高，或屏幕已锁定）");
  EXPECT_EQ(refusal_notice(run_refusal::none), u"");
}

TEST(UnheardNotice, SaysTheSendWentOnWithoutTheChatsReadHeard) {
  EXPECT_EQ(unheard_notice(), u"已发送，但无法确认：有其他程序在读取剪贴板");
}

TEST(NoPictureNotice, NamesTheFirstAndLastPictureOrTheOne) {
  EXPECT_EQ(no_picture_notice({40, 50}, u".jpg"), u"未开始：文件夹里没有 40.jpg～50.jpg");
  EXPECT_EQ(no_picture_notice({7, 7}, u".png"), u"未开始：文件夹里没有 7.png");
  const std::u16string hangul = u".사진", notice = u"未开始：文件夹里没有 0.사진～3.사진";
  EXPECT_EQ(no_picture_notice({0, 3}, hangul), notice);
}

struct hotkeys_case {
  bool f5_taken, f6_taken;
  const char* notice;
};

TEST(HotkeysTakenNotice, NamesExactlyTheKeysAnotherProgramHolds) {
  const hotkeys_case cases[] = {
      {true, true,
       "F5（开始）和 F6（停止）已被其他程序占用，无法使用。\n请关闭占用它们的程序，再重新启动本程序。"},
      {true, false,
       "F5（开始）已被其他程序占用，无法用它开始发送。\n请关闭占用它的程序，再重新启动本程序。"},
      {false, true,
       "F6（停止）已被其他程序占用，无法用它停止发送；切换到其他窗口也会停止发送。"
       "\n请关闭占用它的程序，再重新启动本程序。"},
      {false, false, ""},
  };
  for (const hotkeys_case& c : cases)
    EXPECT_EQ(hotkeys_taken_notice(c.f5_taken, c.f6_taken), c.notice) << c.f5_taken << c.f6_taken;
}

struct level_case {
  std::optional<std::uint32_t> target, own;
  bool higher;
};

// 0x2000 medium, 0x2100 medium with UI access, 0x3000 high, 0x4000 system.
TEST(TargetRunsHigher, OnlyAKnownHigherLevelRefuses) {
  const level_case cases[] = {
      {0x3000, 0x2000, true},          {0x4000, 0x3000, true},
      {0x2100, 0x2000, true},          {0x3000, 0x3000, false},  // Wine: both high
      {0x2000, 0x3000, false},         {0x1000, 0x2000, false},
      {std::nullopt, 0x2000, false},   // the target's process cannot be opened
      {0x3000, std::nullopt, false},   {std::nullopt, std::nullopt, false},
  };
  for (const level_case& c : cases)
    EXPECT_EQ(target_runs_higher(c.target, c.own), c.higher)
        << (c.target ? *c.target : 0) << " over " << (c.own ? *c.own : 0);
}

}  // namespace

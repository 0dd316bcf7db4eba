#include "sending/send_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "sending/integrity_level.h"

namespace {

struct file_name_case {
  const char* path;
  const char* name;
};

// A GBK character whose trail byte is 0x5C, the backslash's byte, must
// not be taken for a separator.
TEST(PictureFileName, IsWhatFollowsTheLastSeparatorCharacter) {
  const file_name_case cases[] = {
      {"C:\\qq\\7.jpg", "7.jpg"},
      {"7.jpg", "7.jpg"},
      {"C:\\qq\\", ""},
      {"", ""},
      {"C:\\\xB1\x5C\\12.jpg", "12.jpg"},           // in the folder
      {"C:\\qq\\3.\xB1\x5Cjpg", "3.\xB1\x5Cjpg"},   // in the extension
      {"C:\\qq\\5.\xB1", "5.\xB1"},                 // a lone lead byte at the end
  };
  for (const file_name_case& c : cases) EXPECT_EQ(picture_file_name(c.path), c.name) << c.path;
}

struct skip_case {
  send_skip why;
  const char* notice;
};

TEST(SkipNotice, NamesTheFileAndWhy) {
  const skip_case cases[] = {
      {send_skip::missing_file, "未发送 7.jpg：找不到这个文件"},
      {send_skip::unreadable_picture, "未发送 7.jpg：不是能读取的图片"},
      {send_skip::picture_too_large, "未发送 7.jpg：图片太大"},
      {send_skip::clipboard_not_reached, "未发送 7.jpg：没能放上剪贴板"},
      {send_skip::none, ""},
      {send_skip::stopped, ""},  // the run ended: F6 or the close box, nothing to explain
  };
  for (const skip_case& c : cases)
    EXPECT_EQ(skip_notice(c.why, "D:\\群图\\7.jpg"), c.notice) << static_cast<int>(c.why);
}

TEST(RefusalNotice, SaysWhyTheRunStoppedOrDidNotStart) {
  EXPECT_EQ(refusal_notice(run_refusal::own_window_in_front), "未开始：请先点击聊天输入框，再按 F5");
  EXPECT_EQ(refusal_notice(run_refusal::target_changed), "已停止：聊天窗口离开了前台");
  EXPECT_EQ(refusal_notice(run_refusal::elevated_target),
            "未开始：聊天程序以更高权限运行，请以相同权限运行两者");
  EXPECT_EQ(refusal_notice(run_refusal::none), "");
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

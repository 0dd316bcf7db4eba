// The user's guide (UTF-8) explains each notice in the program's own words
// (from its notice tables: the window's UTF-16, the key box's and the
// run-time error box's GBK), and names the version being built.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clipboard/user_clipboard_notice.h"
#include "runtime/runtime_error_text.h"
#include "sending/send_notice.h"
#include "tools/gbk_conversion.h"

namespace {

std::string read_guide() {
  std::ifstream file(QQSEND_USER_GUIDE, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string utf8_of(const std::u16string& text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(UserGuide, QuotesEveryNoticeTheProgramCanShow) {
  const std::string guide = read_guide();
  ASSERT_FALSE(guide.empty()) << "no guide at " << QQSEND_USER_GUIDE;
  // The guide's examples: a file name and a range with no picture.
  std::vector<std::string> notices;
  for (const std::u16string& notice : caption_notice_texts(u"D:\\群图片\\7.jpg", {40, 50}, u".jpg"))
    notices.push_back(utf8_of(notice));
  std::vector<std::string> boxes = hotkeys_notice_texts();
  boxes.push_back(user_clipboard_lost_notice());
  for (const std::string& text : runtime_error_texts()) boxes.push_back(text);
  boxes.push_back(runtime_error_caption);
  for (const std::string& gbk : boxes) {
    std::string utf8;
    ASSERT_TRUE(gbk_to_utf8(gbk, utf8));
    notices.push_back(utf8);
  }
  // The tables are the program's: these are some of the texts it shows
  // (the literals below are UTF-8 bytes, as the guide holds them).
  for (const char* known : {u8"未发送 7.jpg：找不到这个文件", u8"已停止：聊天窗口不在最前面了",
                            u8"未开始：请先点击聊天输入框，再按 F5",
                            u8"未开始：文件夹里没有 40.jpg～50.jpg", u8"未发送 7.jpg：内存不足",
                            u8"未发送 7.jpg：聊天窗口没有取走图片",
                            u8"已停止：聊天窗口连续 3 次没有取走图片，请把光标放进聊天输入框",
                            u8"已发送，但无法确认：有其他程序在读取剪贴板",
                            u8"没能把您原来复制的内容放回剪贴板：剪贴板一直被其他程序占用。",
                            u8"运行时错误 2：内存不足。程序将退出。"})
    EXPECT_NE(std::find(notices.begin(), notices.end(), known), notices.end()) << known;
  // A message box's lines may stand apart in the guide, each one whole.
  for (const std::string& notice : notices)
    for (const std::string& line : lines_of(notice))
      EXPECT_NE(guide.find(line), std::string::npos) << "the guide does not explain: " << line;
}

TEST(UserGuide, NamesTheVersionBeingBuilt) {
  // "版本：" in UTF-8, as the guide spells it.
  const std::string label = "\xE7\x89\x88\xE6\x9C\xAC\xEF\xBC\x9A";
  std::vector<std::string> versions;
  for (const std::string& line : lines_of(read_guide()))
    if (line.compare(0, label.size(), label) == 0) versions.push_back(line.substr(label.size()));
  ASSERT_EQ(versions.size(), 1u) << "the guide needs one line " << label << "x.y.z";
  EXPECT_EQ(versions[0], QQSEND_VERSION);
}

}  // namespace

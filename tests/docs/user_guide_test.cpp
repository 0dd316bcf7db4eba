// The user's guide (UTF-8) explains each notice in the program's own words
// (GBK, from its notice table), and names the version being built.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sending/send_notice.h"
#include "tools/gbk_conversion.h"

namespace {

std::string read_guide() {
  std::ifstream file(QQSEND_USER_GUIDE, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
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
  // The guide's example file name.
  const std::vector<std::string> notices = notice_texts("D:\\群图片\\7.jpg");
  // The table is the program's: these are some of the texts it shows.
  for (const char* known : {"未发送 7.jpg：找不到这个文件", "已停止：聊天窗口离开了前台",
                            "未开始：请先点击聊天输入框，再按 F5"})
    EXPECT_NE(std::find(notices.begin(), notices.end(), known), notices.end()) << known;
  // A message box's lines may stand apart in the guide, each one whole.
  for (const std::string& notice : notices)
    for (const std::string& line : lines_of(notice)) {
      std::string utf8;
      ASSERT_TRUE(gbk_to_utf8(line, utf8));
      EXPECT_NE(guide.find(utf8), std::string::npos) << "the guide does not explain: " << utf8;
    }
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

#include "clipboard/html_clipboard_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::size_t offset(const std::string& payload, const std::string& name) {
  std::size_t at = payload.find(name + ":");
  EXPECT_NE(at, std::string::npos) << name;
  return std::stoul(payload.substr(at + name.size() + 1, 10));
}

// The whole payload for one short path, byte for byte: a reader that takes
// the offsets literally must land on the document and on the element.
TEST(HtmlClipboardFormat, ShortPathGivesTheExactPayload) {
  EXPECT_EQ(build_html_clipboard_format("C:\\p\\1.jpg"),
            "Version:0.9\r\n"
            "StartHTML:0000000105\r\n"
            "EndHTML:0000000203\r\n"
            "StartFragment:0000000139\r\n"
            "EndFragment:0000000169\r\n"
            "<html><body>\r\n<!--StartFragment-->"
            "<img src=\"file:///C:/p/1.jpg\">"
            "<!--EndFragment-->\r\n</body></html>");
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct path_case {
  const char* name;
  std::string utf8_path;
  std::string url;
};

class HtmlClipboardPath : public ::testing::TestWithParam<path_case> {};

// The address is the path's, encoded; the offsets name the document and
// exactly the one element, whatever the path's length in bytes.
TEST_P(HtmlClipboardPath, FragmentIsOneImgOfTheEncodedPath) {
  const path_case& c = GetParam();
  EXPECT_EQ(file_url_of_path(c.utf8_path), c.url);
  std::string payload = build_html_clipboard_format(c.utf8_path);
  std::size_t start_html = offset(payload, "StartHTML"), end_html = offset(payload, "EndHTML");
  std::size_t start = offset(payload, "StartFragment"), end = offset(payload, "EndFragment");
  EXPECT_EQ(payload.compare(start_html, 6, "<html>"), 0);
  EXPECT_EQ(end_html, payload.size());
  EXPECT_EQ(payload.substr(start, end - start), "<img src=\"" + c.url + "\">");
  EXPECT_EQ(html_format_fragment(payload), "<img src=\"" + c.url + "\">");
  EXPECT_EQ(payload.substr(end_html - 7), "</html>");
  EXPECT_TRUE(html_format_has_img(payload));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HtmlClipboardPath,
    ::testing::Values(
        path_case{"Plain", "C:\\pics\\12.jpg", "file:///C:/pics/12.jpg"},
        path_case{"SpacesHashPercent", "C:\\my pics\\#1 100%.gif",
                  "file:///C:/my%20pics/%231%20100%25.gif"},
        path_case{"NonAscii", "C:\\\xE5\x9B\xBE\xE7\x89\x87\\1.png",
                  "file:///C:/%E5%9B%BE%E7%89%87/1.png"},
        // A folder no ANSI code page holds: CJK, Hangul, a symbol, an accent.
        path_case{"OutsideEveryCodePage", u8"C:\\照片 한글 ☺ é\\3.jpg",
                  "file:///C:/%E7%85%A7%E7%89%87%20%ED%95%9C%EA%B8%80%20%E2%98%BA%20%C3%A9/3.jpg"},
        // Characters beyond UTF-16's single units: four UTF-8 bytes each.
        path_case{"Emoji", u8"D:\\\U0001F600 #1 100%\\7.\U0001F4F7",
                  "file:///D:/%F0%9F%98%80%20%231%20100%25/7.%F0%9F%93%B7"},
        path_case{"QuotesAndBrackets", "C:\\a\"<b>'&.jpg", "file:///C:/a%22%3Cb%3E%27%26.jpg"},
        path_case{"Network", "\\\\server\\share\\7.jpg", "file://server/share/7.jpg"},
        path_case{"Empty", "", "file:///"},
        // Offsets of four digits.
        path_case{"Long", "C:\\" + std::string(900, 'a') + "\\1.jpg",
                  "file:///C:/" + std::string(900, 'a') + "/1.jpg"},
        // Beyond MAX_PATH in characters, each three bytes.
        path_case{"LongerThan260", "C:\\" + repeated(u8"长", 300) + "\\1.jpg",
                  "file:///C:/" + repeated("%E9%95%BF", 300) + "/1.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

struct parse_case {
  const char* name;
  std::string payload;
  bool has_img;
};

std::string with_fragment(const std::string& before, const std::string& fragment,
                          const std::string& after) {
  std::string header = "Version:0.9\r\nStartFragment:0000000000\r\nEndFragment:0000000000\r\n";
  std::size_t start = header.size() + before.size(), end = start + fragment.size();
  char digits[11];
  std::snprintf(digits, sizeof digits, "%010zu", start);
  header.replace(header.find("StartFragment:") + 14, 10, digits);
  std::snprintf(digits, sizeof digits, "%010zu", end);
  header.replace(header.find("EndFragment:") + 12, 10, digits);
  return header + before + fragment + after;
}

// A header that cannot be trusted gives no fragment at all, rather than a
// cut of the wrong bytes.
TEST(HtmlFormatFragment, BrokenHeadersGiveNone) {
  for (const char* text : {"", "Version:0.9\r\n", "StartFragment:10\r\nEndFragment:5\r\n",
                           "StartFragment:0\r\nEndFragment:999\r\n",
                           "StartFragment:-3\r\nEndFragment:4\r\n",
                           "StartFragment:99999999999999999999\r\nEndFragment:4\r\n"})
    EXPECT_FALSE(html_format_fragment(text)) << text;
}

class HtmlFormatImg : public ::testing::TestWithParam<parse_case> {};

// Only an <img> inside the fragment counts: what a browser copied with a
// picture, not text that merely mentions one.
TEST_P(HtmlFormatImg, TellsWhetherTheFragmentHoldsAnImg) {
  EXPECT_EQ(html_format_has_img(GetParam().payload), GetParam().has_img);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, HtmlFormatImg,
    ::testing::Values(
        parse_case{"Built", build_html_clipboard_format("C:\\1.jpg"), true},
        parse_case{"BuiltWithClipboardZero", build_html_clipboard_format("C:\\1.jpg") + '\0', true},
        parse_case{"UpperCaseWithAttributes", with_fragment("<p>", "<IMG\r\nSRC=\"x\"/>", "</p>"), true},
        parse_case{"TextOnly", with_fragment("<p>", "1.jpg", "</p>"), false},
        parse_case{"ImgOutsideFragment", with_fragment("<img src=\"a\">", "text", "<img>"), false},
        parse_case{"LongerTagName", with_fragment("", "<imgx src=\"a\">", ""), false},
        parse_case{"TagCutAtTheEnd", with_fragment("", "<img", ""), false},
        parse_case{"NoHeader", "<html><body><img src=\"a\"></body></html>", false},
        parse_case{"FragmentPastTheEnd",
                   "StartFragment:0000000010\r\nEndFragment:0000009999\r\n<img>", false},
        parse_case{"EndBeforeStart",
                   "StartFragment:0000000050\r\nEndFragment:0000000040\r\n<img src=\"a\">", false},
        parse_case{"OffsetTooLong",
                   "StartFragment:99999999999999999999\r\nEndFragment:0000000053\r\n<img>", false},
        parse_case{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

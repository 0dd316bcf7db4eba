/*
 * Tests the HTML copy template and make_copy_document, which puts a UTF-16 path in place of the
 * template's placeholder. One test pins the template's bytes; the parameterised test checks that
 * any path, including empty, wide or placeholder-like, lands verbatim while the rest stays the
 * same.
 */
#include "clipboard/copy_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The template's bytes, with CRLF line ends; all ASCII, so each byte widens to one UTF-16 unit
// below.
const std::string expected_template =
    "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Copy Gif Image</title>\r\n</head>\r\n\r\n"
    "<body>\r\n<img src=\"[&GifFileName]\"  alt=\"\" id=\"img\" />\r\n</body>\r\n\r\n</html>\r\n";

TEST(CopyTemplate, HoldsTheElevenLinesByteForByte) {
  std::string actual(copy_template, copy_template_size);
  // The template is 150 bytes, placeholder included.
  EXPECT_EQ(copy_template_size, 150u);
  EXPECT_EQ(actual, expected_template);
  EXPECT_EQ(std::string(copy_placeholder), "[&GifFileName]");
}

struct document_case {
  const char* name;
  std::u16string path;
};

class CopyDocument : public ::testing::TestWithParam<document_case> {};

// The path lands once, unit for unit, where the placeholder was; the rest
// of the template is untouched whatever the path holds.
TEST_P(CopyDocument, PutsThePathVerbatimInPlaceOfThePlaceholder) {
  const std::u16string& path = GetParam().path;
  // Widening byte for byte is exact, since the template holds only ASCII.
  const std::u16string expected(expected_template.begin(), expected_template.end());
  std::u16string document = make_copy_document(path);
  std::size_t at = expected.find(u"[&GifFileName]");
  // 150 bytes minus the 14-unit placeholder leaves 136, plus the path; the 12-unit "Picture" path
  // gives 148.
  EXPECT_EQ(document.size(), 136u + path.size());
  EXPECT_EQ(document.substr(0, at), expected.substr(0, at));
  EXPECT_EQ(document.substr(at, path.size()), path);
  // at + 14 skips the placeholder in the template, so the tail after the path must match it
  // exactly.
  EXPECT_EQ(document.substr(at + path.size()), expected.substr(at + 14));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CopyDocument,
    ::testing::Values(
        document_case{"Picture", u"C:\\run\\7.jpg"}, document_case{"Empty", u""},
        document_case{"HoldingThePlaceholder", u"C:\\[&GifFileName]\\1.jpg"},
        document_case{"HtmlCharacters", u"a<b>&\"c\".gif"},
        // Names no ANSI code page holds all of, and a surrogate pair.
        document_case{"OutsideTheCodePage", u"D:\\照片 한글 ☺ é\\3.jpg"},
        document_case{"Emoji", u"D:\\\U0001F600 #1 100%\\7.\U0001F4F7"},
        document_case{"LongerThan260", u"C:\\" + std::u16string(300, u'长') + u"\\1.jpg"}),
    [](const ::testing::TestParamInfo<document_case>& info) { return info.param.name; });

}  // namespace

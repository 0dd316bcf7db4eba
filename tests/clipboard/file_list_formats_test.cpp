// The file-list formats carry the path unit for unit, in any script and at
// any length, behind the header a reader of CF_HDROP expects.
#include "clipboard/file_list_formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<std::uint8_t>;

// Each UTF-16 unit as two little-endian bytes; a surrogate pair stays as two units.
bytes utf16le(const std::u16string& text) {
  bytes out;
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return out;
}

// A DROPFILES header: the file list at offset 20, drop point (0,0), fNC 0, and fWide 1 for wide
// names.
const bytes dropfiles_header = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};

TEST(FileListFormats, ShortPathByteForByte) {
  EXPECT_EQ(make_hdrop(u"C:\\a"), (bytes{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                         'C', 0, ':', 0, '\\', 0, 'a', 0, 0, 0, 0, 0}));
  // FileNameW carries only the path and one NUL, with no header.
  EXPECT_EQ(make_file_name_w(u"C:\\a"), (bytes{'C', 0, ':', 0, '\\', 0, 'a', 0, 0, 0}));
}

TEST(FileListFormats, PreferredDropEffectIsCopy) {
  EXPECT_EQ(make_preferred_drop_effect_copy(), (bytes{1, 0, 0, 0}));
}

TEST(FileListFormats, EmojiGoesAsItsSurrogatePair) {
  const bytes hdrop = make_hdrop(u"D:\\\U0001F600\\1.gif");
  // "D:\", the two surrogate units and "\1.gif" make 11 units, plus two NULs: 20 + 26 = 46 bytes.
  ASSERT_EQ(hdrop.size(), 20u + 2 * (11 + 2));
  // The pair starts after the header and three units, at byte 26; the units 0xD83D and 0xDE00
  // appear low byte first.
  EXPECT_EQ(bytes(hdrop.begin() + 26, hdrop.begin() + 30), (bytes{0x3D, 0xD8, 0x00, 0xDE}));
}

struct path_case {
  const char* name;
  std::u16string path;
};

TEST(FileListFormats, AnyScriptAndLengthUnitForUnit) {
  const std::u16string long_folder = u"C:\\" + std::u16string(300, u'长');
  const path_case cases[] = {
      {"CJK, Hangul, symbol, accent", u"D:\\照片 한글 ☺ é\\12.jpg"},
      {"emoji in folder and extension", u"D:\\\U0001F600\\3.\U0001F4F7"},
      {"spaces, hash, percent", u"C:\\my pics #1 100%\\0 #%.gif"},
      {"network share", u"\\\\server\\共享\\7.png"},
      {"longer than 260 characters, no prefix", long_folder + u"\\15.jpg"},
  };
  for (const path_case& c : cases) {
    SCOPED_TRACE(c.name);
    bytes hdrop_expected = dropfiles_header;
    const bytes path = utf16le(c.path);
    hdrop_expected.insert(hdrop_expected.end(), path.begin(), path.end());
    // The path's NUL and the list's closing NUL.
    hdrop_expected.insert(hdrop_expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(make_hdrop(c.path), hdrop_expected);
    bytes name_expected = path;
    name_expected.insert(name_expected.end(), {0, 0});
    EXPECT_EQ(make_file_name_w(c.path), name_expected);
  }
}

// An empty path, or one with a NUL inside, gives an empty result for both formats.
TEST(FileListFormats, NoListForAPathNoListCanCarry) {
  EXPECT_TRUE(make_hdrop(u"").empty());
  EXPECT_TRUE(make_file_name_w(u"").empty());
  // The length of 10 keeps the embedded NUL, which a NUL-terminated list could not carry.
  const std::u16string with_nul(u"C:\\a\0b.jpg", 10);
  EXPECT_TRUE(make_hdrop(with_nul).empty());
  EXPECT_TRUE(make_file_name_w(with_nul).empty());
}

}  // namespace

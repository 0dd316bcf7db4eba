#include "sending/picture_path.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

struct path_case {
  const char* name;
  std::u16string directory;
  std::int32_t number;
  std::u16string extension;
  std::u16string path;
  std::u16string file_name;
};

// The path is the folder, "\", the number, the extension, unit for unit,
// and the file name shown to the user is the last part of it unchanged.
TEST(PicturePath, IsTheFolderTheNumberAndTheExtensionVerbatim) {
  const std::u16string long_folder = u"C:\\" + std::u16string(300, u'长');
  const path_case cases[] = {
      {"plain", u"C:\\qq", 7, u".jpg", u"C:\\qq\\7.jpg", u"7.jpg"},
      {"CJK, Hangul, symbol, accent", u"D:\\照片 한글 ☺ é", 12, u".jpg",
       u"D:\\照片 한글 ☺ é\\12.jpg", u"12.jpg"},
      {"emoji in folder and extension", u"D:\\\U0001F600", 3, u".\U0001F4F7",
       u"D:\\\U0001F600\\3.\U0001F4F7", u"3.\U0001F4F7"},
      {"spaces, hash, percent", u"C:\\my pics #1 100%", 0, u" #%.gif",
       u"C:\\my pics #1 100%\\0 #%.gif", u"0 #%.gif"},
      {"Hangul extension", u"C:\\qq", 2147483647, u".그림",
       u"C:\\qq\\2147483647.그림", u"2147483647.그림"},
      {"empty extension", u"C:\\qq", 5, u"", u"C:\\qq\\5", u"5"},
      {"empty folder", u"", 5, u".jpg", u"\\5.jpg", u"5.jpg"},
      {"longer than 260 characters", long_folder, 15, u".jpg", long_folder + u"\\15.jpg",
       u"15.jpg"},
  };
  for (const path_case& c : cases) {
    std::u16string path = picture_path(c.directory, c.number, c.extension);
    EXPECT_EQ(path, c.path) << c.name;
    EXPECT_EQ(picture_file_name(path), c.file_name) << c.name;
  }
}

TEST(PictureFileName, IsWhatFollowsTheLastBackslash) {
  EXPECT_EQ(picture_file_name(u"7.jpg"), u"7.jpg");
  EXPECT_EQ(picture_file_name(u"C:\\qq\\"), u"");
  EXPECT_EQ(picture_file_name(u""), u"");
  // U+5C5C's low byte is a backslash's: it is no separator.
  EXPECT_EQ(picture_file_name(u"C:\\\u5C5C\\1\u5C5C.jpg"), u"1\u5C5C.jpg");
}

TEST(NameAsOpened, DropsTheDotsAndSpacesAtTheEnd) {
  EXPECT_EQ(name_as_opened(u"7.jpg"), u"7.jpg");
  EXPECT_EQ(name_as_opened(u"7.jpg. . "), u"7.jpg");
  EXPECT_EQ(name_as_opened(u" .jpg"), u" .jpg");
  EXPECT_EQ(name_as_opened(u"..."), u"");
}

struct number_case {
  std::u16string stem;
  std::optional<std::int32_t> number;
};

// Only the names that int_to_text gives for a number from 0 up.
TEST(PictureNumberOf, TakesOnlyTheDecimalsTheRunBuilds) {
  const number_case cases[] = {
      {u"0", 0},           {u"7", 7},
      {u"40", 40},         {u"2147483647", INT32_MAX},
      {u"", std::nullopt}, {u"07", std::nullopt},
      {u"00", std::nullopt}, {u"-1", std::nullopt},
      {u"+1", std::nullopt}, {u"1a", std::nullopt},
      {u" 1", std::nullopt}, {u"2147483648", std::nullopt},
      {u"12345678901", std::nullopt},
      {u"\uFF11", std::nullopt},  // a full-width one
  };
  for (const number_case& c : cases) EXPECT_EQ(picture_number_of(c.stem), c.number);
}

}  // namespace

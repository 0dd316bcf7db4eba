/*
 * Checks directory_of_module_path, which keeps what comes before the last backslash of a UTF-16
 * path, or nothing when there is none, and the set_run_directory and run_directory pair that
 * stores one folder and gives it back.
 */
#include "runtime/run_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DirectoryOfModulePath, PartBeforeLastBackslash) {
  // A folder of 303 units, longer than MAX_PATH.
  const std::u16string long_folder = u"C:\\" + std::u16string(300, u'd');
  const struct {
    const char* name;
    std::u16string path;
    std::u16string expected;
  } cases[] = {
      {"drive root", u"C:\\x.exe", u"C:"},
      {"nested", u"C:\\a\\b\\x.exe", u"C:\\a\\b"},
      {"no backslash", u"x.exe", u""},
      {"empty", u"", u""},
      {"network share", u"\\\\srv\\share\\x.exe", u"\\\\srv\\share"},
      {"longer than 260 characters", long_folder + u"\\x.exe", long_folder},
      {"outside every code page", u"D:\\照片 한글 ☺ é\\x.exe", u"D:\\照片 한글 ☺ é"},
      // U+5C5C and U+815C: units whose low byte is a backslash's.
      {"units ending in 0x5C", u"C:\\\u5C5C\u815C\\x\u815C.exe", u"C:\\\u5C5C\u815C"},
      {"surrogate pairs", u"C:\\\U0001F600\U0001F4F7\\x.exe", u"C:\\\U0001F600\U0001F4F7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(directory_of_module_path(c.path), c.expected) << c.name;
}

TEST(RunDirectory, HoldsWhatWasSet) {
  const std::u16string folder = u"C:\\图片 ☺";
  set_run_directory(folder);
  EXPECT_EQ(run_directory(), folder);
  // Setting an empty text leaves nothing held.
  set_run_directory(u"");
  EXPECT_TRUE(run_directory().empty());
}

}  // namespace

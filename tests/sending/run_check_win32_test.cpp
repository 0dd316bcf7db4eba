#include "sending/run_check_win32.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring make_folder(const std::wstring& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = temp + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void make_file(const std::wstring& path) {
  CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

struct folder_case {
  const char* name;
  number_range reach;
  const wchar_t* extension;
  bool found;
};

class FolderHasPicture : public ::testing::TestWithParam<folder_case> {
 protected:
  // The names a listing shows, beside the ones the run would open.
  static void SetUpTestSuite() {
    folder = make_folder(L"qqsend_folder_check ☺");
    for (const wchar_t* name : {L"7.JPG", L"007.png", L"10.png.txt", L"x11.png", L"12.사진",
                                L"8.png", L"-3.png", L"2147483647.gif"})
      make_file(folder + L"\\" + name);
    CreateDirectoryW((folder + L"\\9.png").c_str(), nullptr);
    empty = make_folder(L"qqsend_folder_check_empty");
  }
  static std::wstring folder, empty;
};
std::wstring FolderHasPicture::folder, FolderHasPicture::empty;

TEST_P(FolderHasPicture, FindsOnlyTheNamesTheRunWouldOpen) {
  const folder_case& c = GetParam();
  EXPECT_EQ(folder_has_picture(folder, c.reach, c.extension), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FolderHasPicture,
    ::testing::Values(
        folder_case{"OtherCase", {7, 7}, L".jpg", true},
        folder_case{"WithinAWideReach", {0, 32767}, L".jpg", true},
        folder_case{"OutsideTheReach", {8, 100}, L".jpg", false},
        folder_case{"LeadingZeros", {7, 7}, L".png", false},
        folder_case{"AFolder", {9, 9}, L".png", false},
        folder_case{"MoreAfterTheExtension", {10, 10}, L".png", false},
        folder_case{"MoreBeforeTheNumber", {11, 11}, L".png", false},
        folder_case{"NoSign", {0, 32767}, L".png", true},  // 8.png
        folder_case{"NoSignAlone", {0, 5}, L".png", false},
        folder_case{"Hangul", {12, 12}, L".사진", true},
        folder_case{"DotsAndSpacesTheSystemDrops", {8, 8}, L".png. .", true},
        folder_case{"TheTopNumber", {2147450880, 2147483647}, L".gif", true},
        folder_case{"AnExtensionIntoAnotherFolder", {1, 1}, L"\\x.jpg", true},
        folder_case{"AnExtensionIntoAStream", {1, 1}, L".jpg:s", true}),
    [](const ::testing::TestParamInfo<folder_case>& info) { return info.param.name; });

TEST_F(FolderHasPicture, AnEmptyFolderHasNone) {
  EXPECT_FALSE(folder_has_picture(empty, {0, 32767}, L".jpg"));
  EXPECT_FALSE(folder_has_picture(empty, {0, 0}, L""));
}

}  // namespace

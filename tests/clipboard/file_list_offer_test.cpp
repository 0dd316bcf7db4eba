// A web-engine chat gets the picture's file besides today's formats, named
// by the path the send read, wide and exact; any other chat gets no file
// list; a file that gives no picture offers no file either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_checks_win32.h"
#include "clipboard/picture_loader_win32.h"
#include "clipboard/picture_on_clipboard_win32.h"
#include "runtime/long_path_win32.h"
#include "runtime/wide_text_win32.h"
#include "tests/clipboard/picture_fixtures_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

std::string folder;
std::wstring wide_folder;

bytes utf16le(const std::wstring& text) {
  bytes out;
  for (wchar_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return out;
}

// DROPFILES: the list at offset 20, no drop point, wide; the path, its NUL
// and the list's.
bytes hdrop_of(const std::wstring& path) {
  bytes out = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  bytes wide = utf16le(path);
  out.insert(out.end(), wide.begin(), wide.end());
  out.insert(out.end(), {0, 0, 0, 0});
  return out;
}

bytes file_name_w_of(const std::wstring& path) {
  bytes out = utf16le(path);
  out.insert(out.end(), {0, 0});
  return out;
}

// The clipboard's bytes of format, cut to the size expected: the system
// may round up the memory it hands out.
bytes on_clipboard(UINT format, std::size_t size) {
  bytes data = clipboard_bytes(format);
  if (data.size() > size) data.resize(size);
  return data;
}

UINT file_name_w() { return RegisterClipboardFormatW(L"FileNameW"); }

bool offered(UINT format) {
  for (UINT f : clipboard_formats())
    if (f == format) return true;
  return false;
}

// A copy of the file at from, at to (any length, any script).
bool copy_to(const std::string& from, const std::wstring& to) {
  return CopyFileW(acp_to_wide(from).c_str(), long_path_form(to).c_str(), FALSE) != 0;
}

class FileListOffer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_EQ(register_standin_class(&cookie), S_OK);
    folder = fixture_folder("qqsend_file_list_offer_test");
    wide_folder = acp_to_wide(folder);
    write_file(folder + "\\blue.jpg", jpeg_of(solid_picture(16, 8, 200, 60, 20)));
    write_file(folder + "\\text.jpg", {'p', 'i', 'c', '\n'});
  }
  static void TearDownTestSuite() {
    CoRevokeClassObject(cookie);
    OleUninitialize();
  }
  void SetUp() override {
    standin_reset();
    standin.copy_puts_picture_name = true;  // the component copies, where it is asked
    clear_picture_cache();
    put_text_on_clipboard(L"the user's text");
  }
  static DWORD cookie;
};
DWORD FileListOffer::cookie = 0;

struct chat_case {
  const char* name;
  picture_offer offer;
  bool file_list;
  bool own_copy;  // the component is not asked
};

// A web-engine chat: the program's own copy, even where the component
// would copy, with the file list besides the picture formats. Any other
// chat: today's way, the component's copy here, and no file list.
TEST_F(FileListOffer, OnlyAWebEngineChatGetsTheFile) {
  const std::wstring path = wide_folder + L"\\blue.jpg";
  const chat_case cases[] = {
      {"web engine", picture_offer::picture_and_file, true, true},
      {"any other chat", picture_offer::picture, false, false},
  };
  for (const chat_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(put_picture_on_clipboard(path, c.offer), send_skip::none);
    EXPECT_EQ(offered(CF_HDROP), c.file_list);
    EXPECT_EQ(offered(file_name_w()), c.file_list);
    EXPECT_EQ(offered(CF_DIBV5), c.own_copy);
    EXPECT_EQ(standin_documents_created() == 0, c.own_copy);
    EXPECT_TRUE(clipboard_holds_picture());
    if (c.file_list) {
      EXPECT_TRUE(offered(CF_DIB));
      EXPECT_TRUE(offered(RegisterClipboardFormatW(L"PNG")));
      EXPECT_TRUE(offered(RegisterClipboardFormatW(L"HTML Format")));
    }
  }
}

// Outside every code page, and longer than 260 characters: the list names
// the path unit for unit, without a "\\?\" prefix.
TEST_F(FileListOffer, TheListNamesThePathWideAndExact) {
  const std::wstring foreign = wide_folder + L"\\照片 한글 ☺ é \U0001F600";
  const std::wstring deep = foreign + L"\\" + std::wstring(120, L'长') + L"\\" + std::wstring(120, L'길');
  ASSERT_TRUE(CreateDirectoryW(long_path_form(foreign).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryW(long_path_form(foreign + L"\\" + std::wstring(120, L'长')).c_str(), nullptr) ||
              GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CreateDirectoryW(long_path_form(deep).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  for (const std::wstring& path : {foreign + L"\\3.jpg", deep + L"\\15.jpg"}) {
    SCOPED_TRACE(wide_to_utf8(path));
    ASSERT_TRUE(copy_to(folder + "\\blue.jpg", path));
    SetUp();
    ASSERT_EQ(put_picture_on_clipboard(path, picture_offer::picture_and_file), send_skip::none);
    const bytes drop = hdrop_of(path), name = file_name_w_of(path);
    EXPECT_EQ(on_clipboard(CF_HDROP, drop.size()), drop);
    EXPECT_EQ(on_clipboard(file_name_w(), name.size()), name);
  }
  EXPECT_GT(deep.size() + 7, 260u);
}

// Nothing decodes: the send is skipped as today, and no file is offered;
// the user's clipboard is not touched.
TEST_F(FileListOffer, AFileThatGivesNoPictureOffersNoFile) {
  EXPECT_EQ(put_picture_on_clipboard(wide_folder + L"\\text.jpg", picture_offer::picture_and_file),
            send_skip::unreadable_picture);
  EXPECT_FALSE(offered(CF_HDROP));
  EXPECT_FALSE(offered(file_name_w()));
  EXPECT_EQ(clipboard_unicode_text(), L"the user's text");
  EXPECT_EQ(standin_documents_created(), 0);
}

}  // namespace

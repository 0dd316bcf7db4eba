// A web-engine chat gets the picture's file as Explorer's Copy of it gives
// it and nothing else, named by the path the send read, wide and exact, and
// undecoded; any other chat gets no file list; a file that is no picture
// offers nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_checks_win32.h"
#include "clipboard/picture_decoder_win32.h"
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
UINT registered(const wchar_t* name) { return RegisterClipboardFormatW(name); }

// The decoder, counted: a web-engine chat's send needs none.
int decodes = 0;
decode_result counted_decode(const std::vector<std::uint8_t>& bytes, bgra_picture& picture) {
  ++decodes;
  return decode_picture(bytes, picture);
}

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
    write_file(folder + "\\empty.jpg", {});
  }
  static void TearDownTestSuite() {
    CoRevokeClassObject(cookie);
    OleUninitialize();
  }
  void SetUp() override {
    standin_reset();
    standin.copy_puts_picture_name = true;  // the component copies, where it is asked
    clear_picture_cache();
    decodes = 0;
    set_picture_decoder(counted_decode);
    put_text_on_clipboard(L"the user's text");
  }
  void TearDown() override { set_picture_decoder(nullptr); }
  static DWORD cookie;
};
DWORD FileListOffer::cookie = 0;

// A web-engine chat: the program's own offer, even where the component
// would copy: the three formats of Explorer's Copy of the file, in its
// order, then the marks, and no picture format that the chat could paste
// as a second picture. Nothing decoded. The file list names the file; the
// drop effect is copy.
TEST_F(FileListOffer, AWebEngineChatGetsTheFileAloneAsExplorerCopiesIt) {
  const std::wstring path = wide_folder + L"\\blue.jpg";
  ASSERT_EQ(put_picture_on_clipboard(path, picture_offer::file), send_skip::none);
  EXPECT_EQ(clipboard_formats(),
            (std::vector<UINT>{CF_HDROP, file_name_w(), registered(L"Preferred DropEffect"),
                               registered(L"CanIncludeInClipboardHistory"), registered(L"CanUploadToCloudClipboard"),
                               registered(L"ExcludeClipboardContentFromMonitorProcessing"),
                               registered(L"Clipboard Viewer Ignore")}));
  EXPECT_EQ(standin_documents_created(), 0);
  EXPECT_EQ(decodes, 0);
  const bytes drop = hdrop_of(path), name = file_name_w_of(path);
  EXPECT_EQ(on_clipboard(CF_HDROP, drop.size()), drop);
  EXPECT_EQ(on_clipboard(file_name_w(), name.size()), name);
  EXPECT_EQ(on_clipboard(registered(L"Preferred DropEffect"), 4), (bytes{1, 0, 0, 0}));
}

// Any other chat: today's way, the component's copy here, and no file list.
TEST_F(FileListOffer, AnyOtherChatGetsNoFileList) {
  ASSERT_EQ(put_picture_on_clipboard(wide_folder + L"\\blue.jpg", picture_offer::picture), send_skip::none);
  EXPECT_FALSE(offered(CF_HDROP));
  EXPECT_FALSE(offered(file_name_w()));
  EXPECT_FALSE(offered(registered(L"Preferred DropEffect")));
  EXPECT_EQ(standin_documents_created(), 1);
  EXPECT_TRUE(clipboard_holds_picture());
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
    ASSERT_EQ(put_picture_on_clipboard(path, picture_offer::file), send_skip::none);
    const bytes drop = hdrop_of(path), name = file_name_w_of(path);
    EXPECT_EQ(on_clipboard(CF_HDROP, drop.size()), drop);
    EXPECT_EQ(on_clipboard(file_name_w(), name.size()), name);
  }
  EXPECT_GT(deep.size() + 7, 260u);
}

// A file whose first bytes are no picture's is skipped as unreadable, and
// nothing is offered; the user's clipboard is not touched.
TEST_F(FileListOffer, AFileThatIsNoPictureOffersNothing) {
  const struct {
    const wchar_t* name;
    send_skip why;
  } cases[] = {{L"text.jpg", send_skip::unreadable_picture},
               {L"empty.jpg", send_skip::unreadable_picture},
               {L"none.jpg", send_skip::missing_file}};
  for (const auto& c : cases) {
    SCOPED_TRACE(wide_to_utf8(c.name));
    EXPECT_EQ(put_picture_on_clipboard(wide_folder + L"\\" + c.name, picture_offer::file), c.why);
    EXPECT_FALSE(offered(CF_HDROP));
    EXPECT_EQ(clipboard_unicode_text(), L"the user's text");
  }
  EXPECT_EQ(standin_documents_created(), 0);
}

}  // namespace

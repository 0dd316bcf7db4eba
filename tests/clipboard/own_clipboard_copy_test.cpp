#include "clipboard/own_clipboard_copy_win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_checks_win32.h"
#include "clipboard/html_clipboard_format.h"
#include "clipboard/picture_decoder_win32.h"
#include "clipboard/picture_on_clipboard_win32.h"
#include "tests/clipboard/picture_fixtures_win32.h"
#include "runtime/wide_text_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

std::string folder;

std::string path_of(const std::string& name) { return folder + "\\" + name; }
std::wstring wide_path_of(const std::string& name) { return acp_to_wide(path_of(name)); }

// The clipboard's bytes of format, cut to the size expected: the system
// may round up the memory it hands out.
bytes clipboard_bytes_as_long_as(UINT format, const bytes& expected) {
  bytes data = clipboard_bytes(format);
  if (data.size() > expected.size()) data.resize(expected.size());
  return data;
}

std::string fragment_on_clipboard() {
  bytes html = clipboard_bytes(RegisterClipboardFormatA("HTML Format"));
  auto fragment = html_format_fragment({reinterpret_cast<const char*>(html.data()), html.size()});
  return fragment ? std::string(*fragment) : "<none>";
}

std::vector<std::string> format_names() {
  std::vector<std::string> names;
  for (UINT format : clipboard_formats()) names.push_back(clipboard_format_name(format));
  return names;
}

std::uint32_t dword_on_clipboard(const char* name) {
  bytes data = clipboard_bytes(RegisterClipboardFormatA(name));
  return data.size() >= 4 ? data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24
                          : 0xFFFFFFFF;
}

// The pixel at x, y of the CF_DIB on the clipboard, as B, G, R.
bytes dib_pixel(int x, int y) {
  bytes dib = clipboard_bytes(CF_DIB);
  if (dib.size() < 40) return {};
  auto u32 = [&dib](std::size_t at) { return dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | dib[at + 3] << 24; };
  int width = u32(4), height = u32(8), bits = dib[14];
  std::size_t stride = ((width * bits / 8) + 3) & ~3;
  std::size_t at = u32(0) + stride * (height - 1 - y) + x * bits / 8;
  return at + 3 <= dib.size() ? bytes{dib[at], dib[at + 1], dib[at + 2]} : bytes{};
}

class OwnCopy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_EQ(register_standin_class(&cookie), S_OK);
    folder = fixture_folder("qqsend_own_copy_test");
    write_file(path_of("alpha.png"), png_of(alpha_fixture()));
    write_file(path_of("blue.jpg"), jpeg_of(solid_picture(16, 8, 200, 60, 20)));
    write_file(path_of("red.gif"), gif_red_pixel(false));
    // 3 x 2, lossless, each corner a colour of its own (B, G, R).
    write_file(path_of("corners.bmp"), bmp_of({3, 2, {10, 20, 30, 255,  1, 2, 3, 255,  40, 50, 60, 255,
                                                      70, 80, 90, 255,  4, 5, 6, 255,  100, 110, 120, 255}}));
    write_file(path_of("empty.jpg"), {});
    write_file(path_of("text.jpg"), {'p', 'i', 'c', '\n'});
    write_file(path_of("wide.png"), png_of(solid_picture(8193, 1, 0, 0, 0)));
    write_file(path_of("my #1 100%.png"), png_of(alpha_fixture()));
    CreateDirectoryA(path_of("folder.jpg").c_str(), nullptr);
  }
  static void TearDownTestSuite() {
    CoRevokeClassObject(cookie);
    OleUninitialize();
  }
  void SetUp() override {
    standin_reset();
    standin.copy_puts_picture_name = true;
    clear_picture_cache();
    png_readers_seen = false;
    put_text_on_clipboard(L"the user's text");
  }
  static DWORD cookie;
};
DWORD OwnCopy::cookie = 0;

// The formats go on in the order that readers prefer them, with no file
// list, and the copy is kept out of the clipboard history.
TEST_F(OwnCopy, WritesHtmlPngAndBothBitmapsInOrderAndNoFileList) {
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("alpha.png")), send_skip::none);
  std::vector<std::string> names = format_names();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "HTML Format");
  EXPECT_EQ(names[1], "PNG");
  EXPECT_EQ(names[2], "#" + std::to_string(CF_DIBV5));
  EXPECT_EQ(names[3], "#" + std::to_string(CF_DIB));
  for (const std::string& name : names) {
    EXPECT_NE(name, "#" + std::to_string(CF_HDROP));
    EXPECT_NE(name, "FileNameW");
    EXPECT_NE(name, "#" + std::to_string(CF_UNICODETEXT));
  }
  EXPECT_EQ(dword_on_clipboard("CanIncludeInClipboardHistory"), 0u);
  EXPECT_EQ(dword_on_clipboard("CanUploadToCloudClipboard"), 0u);
  EXPECT_TRUE(clipboard_holds_picture());
}

// A PNG goes on as its own bytes; the bitmaps carry its pixels, the DIB
// laid over white where the picture is transparent.
TEST_F(OwnCopy, PngKeepsItsOwnBytesAndTheBitmapsItsPixels) {
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("alpha.png")), send_skip::none);
  bytes file = read_file_bytes(path_of("alpha.png"));
  EXPECT_EQ(clipboard_bytes_as_long_as(RegisterClipboardFormatA("PNG"), file), file);
  EXPECT_EQ(dib_pixel(0, 0), (bytes{0, 0, 255}));
  EXPECT_EQ(dib_pixel(2, 0), (bytes{255, 255, 255}));
  EXPECT_EQ(dib_pixel(2, 1), (bytes{30, 20, 10}));
  bytes v5 = clipboard_bytes(CF_DIBV5);
  ASSERT_GE(v5.size(), 124u + 24u);
  EXPECT_EQ(v5[124 + 12 + 8 + 3], 0);    // the transparent pixel keeps alpha 0
  EXPECT_EQ(v5[124 + 12 + 4 + 3], 128);  // and the half-transparent one 128
}

// The picture formats are written only when asked for: a reader on
// another thread (as a chat in another process is) gets them while this
// thread handles its messages, as the send does during its wait.
TEST_F(OwnCopy, AReaderElsewhereGetsThePictureWhileTheSendWaits) {
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("alpha.png")), send_skip::none);
  bytes dibv5, png;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    dibv5 = clipboard_bytes(CF_DIBV5);
    png = clipboard_bytes(RegisterClipboardFormatA("PNG"));
    done = true;
  });
  for (DWORD start = GetTickCount(); !done && GetTickCount() - start < 5000;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
  reader.join();
  bgra_picture picture;
  ASSERT_EQ(decode_picture(read_file_bytes(path_of("alpha.png")), picture), decode_result::decoded);
  bytes expected_dibv5 = make_dibv5(picture), expected_png = read_file_bytes(path_of("alpha.png"));
  ASSERT_GE(dibv5.size(), expected_dibv5.size());
  ASSERT_GE(png.size(), expected_png.size());
  dibv5.resize(expected_dibv5.size());  // the system may round memory up
  png.resize(expected_png.size());
  EXPECT_EQ(dibv5, expected_dibv5);
  EXPECT_EQ(png, expected_png);
}

// Handles messages until done turns true or five seconds have passed.
void pump_until(const std::atomic<bool>& done) {
  for (DWORD start = GetTickCount(); !done && GetTickCount() - start < 5000;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
}

// A chat holds the clipboard open and asks for the delayed CF_DIB while
// this program waits to open it: the wait answers the chat's request, the
// chat gets its picture and lets go, and the program gets the clipboard.
// A wait that did not answer would leave each side waiting for the other.
TEST_F(OwnCopy, WaitingToOpenTheClipboardAnswersAReaderThatHoldsIt) {
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("alpha.png")), send_skip::none);
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bytes dib;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    if (OpenClipboard(nullptr)) {
      SetEvent(opened);
      Sleep(50);  // the program is trying to open it by now
      if (HANDLE data = GetClipboardData(CF_DIB)) {
        const auto* first = static_cast<const std::uint8_t*>(GlobalLock(data));
        if (first) dib.assign(first, first + GlobalSize(data));
        GlobalUnlock(data);
      }
      CloseClipboard();
    }
    SetEvent(opened);
    done = true;
  });
  ASSERT_EQ(WaitForSingleObject(opened, 5000), WAIT_OBJECT_0);
  bool was_open = false;
  {
    clipboard_open clipboard;
    was_open = clipboard.is_open();
  }
  pump_until(done);  // lets a reader left waiting go, so that it can end
  reader.join();
  CloseHandle(opened);
  EXPECT_TRUE(was_open);
  bgra_picture picture;
  ASSERT_EQ(decode_picture(read_file_bytes(path_of("alpha.png")), picture), decode_result::decoded);
  EXPECT_EQ(clipboard_bytes_as_long_as(CF_DIB, make_dib(picture)), make_dib(picture));
  ASSERT_GE(dib.size(), make_dib(picture).size());
  dib.resize(make_dib(picture).size());
  EXPECT_EQ(dib, make_dib(picture));
}

// When the owner window goes, what it offers is written at once, so that
// the picture stays readable after the program's end: the bitmaps of its
// pixels, and a PNG where one is at hand (the file's own, or one encoded
// earlier for a reader). No PNG is encoded then, which for a large photo would
// hold the program's end for seconds, and none is left empty.
TEST_F(OwnCopy, TheOwnersEndWritesTheBitmapsAndAPngAtHand) {
  bgra_picture pixels = solid_picture(2, 2, 1, 2, 3);
  loaded_picture picture;
  picture.key = "C:\\p\\1.bmp";
  picture.pixels = std::make_shared<const bgra_picture>(pixels);
  ASSERT_TRUE(write_picture_to_clipboard(build_html_clipboard_format("C:\\p\\1.bmp"), picture));
  release_clipboard_owner();
  EXPECT_EQ(clipboard_bytes_as_long_as(CF_DIB, make_dib(pixels)), make_dib(pixels));
  EXPECT_EQ(clipboard_bytes_as_long_as(CF_DIBV5, make_dibv5(pixels)), make_dibv5(pixels));
  EXPECT_FALSE(IsClipboardFormatAvailable(png_clipboard_format()));

  ASSERT_EQ(copy_picture_ourselves(wide_path_of("alpha.png")), send_skip::none);
  release_clipboard_owner();
  bytes file = read_file_bytes(path_of("alpha.png"));
  EXPECT_EQ(clipboard_bytes_as_long_as(png_clipboard_format(), file), file);
  EXPECT_EQ(copy_picture_ourselves(wide_path_of("blue.jpg")), send_skip::none);  // a new owner
  EXPECT_EQ(dib_pixel(0, 0).size(), 3u);
}

static_assert(!std::is_copy_constructible_v<clipboard_open> &&
                  !std::is_copy_assignable_v<clipboard_open>,
              "one holder closes the clipboard once");

// The CF_DIB's width and height as "WxH".
std::string dib_size() {
  bytes dib = clipboard_bytes(CF_DIB);
  if (dib.size() < 40) return "<none>";
  auto i32 = [&dib](std::size_t at) { return static_cast<std::int32_t>(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | std::uint32_t{dib[at + 3]} << 24); };
  return std::to_string(i32(4)) + "x" + std::to_string(i32(8));
}

struct other_case {
  const char* name;
  const char* file;
  std::uint32_t width, height;
  bytes corners[4];  // B, G, R: top left, top right, bottom left, bottom right
  int tolerance;
};

class OwnCopyOfKind : public OwnCopy, public ::testing::WithParamInterface<other_case> {};

// A picture that is not a PNG reaches "PNG" encoded, and the bitmaps: the
// PNG decodes to the picture's size, and both hold its colours where they
// belong.
TEST_P(OwnCopyOfKind, EncodesAPngAndWritesThePixels) {
  const other_case& kind = GetParam();
  ASSERT_EQ(copy_picture_ourselves(wide_path_of(kind.file)), send_skip::none);
  std::string size = std::to_string(kind.width) + "x" + std::to_string(kind.height);
  EXPECT_EQ(dib_size(), size);
  bytes png = clipboard_bytes(RegisterClipboardFormatA("PNG"));
  bgra_picture decoded;
  ASSERT_EQ(decode_picture(png, decoded), decode_result::decoded);
  EXPECT_EQ(std::to_string(decoded.width) + "x" + std::to_string(decoded.height), size);
  ASSERT_EQ(decoded.pixels.size(), std::size_t{kind.width} * kind.height * 4);
  int corner = 0;
  for (std::uint32_t y : {0u, kind.height - 1}) {
    for (std::uint32_t x : {0u, kind.width - 1}) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bytes& expected = kind.corners[corner++];
      const std::uint8_t* at = &decoded.pixels[(std::size_t{y} * kind.width + x) * 4];
      bytes in_dib = dib_pixel(x, y);
      ASSERT_EQ(in_dib.size(), 3u);
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(in_dib[c], expected[c], kind.tolerance) << "DIB channel " << c;
        EXPECT_NEAR(at[c], expected[c], kind.tolerance) << "PNG channel " << c;
      }
      EXPECT_EQ(at[3], 255);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OwnCopyOfKind,
    ::testing::Values(
        other_case{"Jpeg", "blue.jpg", 16, 8, {{200, 60, 20}, {200, 60, 20}, {200, 60, 20}, {200, 60, 20}}, 6},
        other_case{"Gif", "red.gif", 1, 1, {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}}, 0},
        other_case{"Bmp", "corners.bmp", 3, 2, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The fragment names the file by its address, spaces, '#' and '%' encoded.
TEST_F(OwnCopy, HtmlFragmentNamesTheFile) {
  ASSERT_EQ(copy_picture_ourselves(wide_path_of("my #1 100%.png")), send_skip::none);
  std::string fragment = fragment_on_clipboard();
  EXPECT_EQ(fragment.rfind("<img src=\"file:///", 0), 0u) << fragment;
  EXPECT_NE(fragment.find("/qqsend_own_copy_test/my%20%231%20100%25.png\">"), std::string::npos)
      << fragment;
}

struct skip_case {
  const char* name;
  const char* file;
  send_skip why;
};

class OwnCopySkip : public OwnCopy, public ::testing::WithParamInterface<skip_case> {};

// A file that gives no picture writes nothing: the user's text stays, so
// a paste could only send it if the send went on, and it does not.
TEST_P(OwnCopySkip, WritesNothingAndSaysWhy) {
  DWORD before = GetClipboardSequenceNumber();
  EXPECT_EQ(copy_picture_ourselves(wide_path_of(GetParam().file)), GetParam().why);
  EXPECT_EQ(GetClipboardSequenceNumber(), before);
  EXPECT_EQ(clipboard_unicode_text(), L"the user's text");
}

INSTANTIATE_TEST_SUITE_P(
    Files, OwnCopySkip,
    ::testing::Values(skip_case{"Missing", "none.jpg", send_skip::missing_file},
                      skip_case{"Folder", "folder.jpg", send_skip::missing_file},
                      skip_case{"Empty", "empty.jpg", send_skip::unreadable_picture},
                      skip_case{"NotAPicture", "text.jpg", send_skip::unreadable_picture},
                      skip_case{"TooWide", "wide.png", send_skip::picture_too_large}),
    [](const auto& info) { return std::string(info.param.name); });

// A file replaced during a run is decoded anew, not served from the cache.
TEST_F(OwnCopy, AFileReplacedBetweenSendsGivesItsNewPicture) {
  std::string path = path_of("changing.png");
  write_file(path, png_of(solid_picture(2, 2, 0, 0, 255)));
  ASSERT_EQ(copy_picture_ourselves(acp_to_wide(path)), send_skip::none);
  EXPECT_EQ(dib_pixel(0, 0), (bytes{0, 0, 255}));
  ASSERT_EQ(copy_picture_ourselves(acp_to_wide(path)), send_skip::none);
  write_file(path, png_of(solid_picture(3, 3, 255, 0, 0)));
  ASSERT_EQ(copy_picture_ourselves(acp_to_wide(path)), send_skip::none);
  EXPECT_EQ(dib_pixel(0, 0), (bytes{255, 0, 0}));
  bytes file = read_file_bytes(path);
  EXPECT_EQ(clipboard_bytes_as_long_as(RegisterClipboardFormatA("PNG"), file), file);
}

struct component_case {
  const char* name;
  void (*set_up)();
  bool own_copy;  // whether the program had to copy the picture itself
};

class ComponentThenOwnCopy : public OwnCopy, public ::testing::WithParamInterface<component_case> {};

// The component's copy stands when it put a picture there; otherwise, and
// whatever it reported, the program's own copy puts the picture there. The
// history marks go on either way.
TEST_P(ComponentThenOwnCopy, PictureEndsOnTheClipboard) {
  GetParam().set_up();
  ASSERT_EQ(put_picture_on_clipboard(wide_path_of("alpha.png")), send_skip::none);
  EXPECT_TRUE(clipboard_holds_picture());
  EXPECT_EQ(IsClipboardFormatAvailable(CF_DIBV5) != FALSE, GetParam().own_copy);
  EXPECT_EQ(clipboard_unicode_text(), GetParam().own_copy ? L"" : L"alpha.png");
  EXPECT_EQ(dword_on_clipboard("CanIncludeInClipboardHistory"), 0u);
  EXPECT_EQ(dword_on_clipboard("CanUploadToCloudClipboard"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Component, ComponentThenOwnCopy,
    ::testing::Values(
        component_case{"CopiesThePicture", [] {}, false},
        component_case{"CopiesTextOnly", [] { standin.copy_offers_html = false; }, true},
        component_case{"ReportsFailure", [] { standin.copy_succeeds = false; }, true},
        component_case{"CopiesNothing", [] { standin.copy_puts_picture_name = false; }, true},
        component_case{"Unavailable", [] { standin.refuse_creation = true; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnCopy, MissingFileIsSkippedBeforeAnyCopy) {
  EXPECT_EQ(put_picture_on_clipboard(wide_path_of("none.jpg")), send_skip::missing_file);
  EXPECT_EQ(standin_documents_created(), 0);
  EXPECT_EQ(clipboard_unicode_text(), L"the user's text");
}

// No picture from the component and a file that does not decode: the send
// is skipped as unreadable.
TEST_F(OwnCopy, NoPictureFromTheComponentAndAnUndecodableFileIsUnreadable) {
  standin.copy_offers_html = false;
  EXPECT_EQ(put_picture_on_clipboard(wide_path_of("text.jpg")), send_skip::unreadable_picture);
}

}  // namespace

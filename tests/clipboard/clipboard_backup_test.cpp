#include "clipboard/clipboard_backup_win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "clipboard/own_clipboard_copy_win32.h"
#include "clipboard/user_clipboard_notice.h"
#include "runtime/runtime_win32.h"
#include "runtime/wide_text_win32.h"
#include "tests/clipboard/picture_fixtures_win32.h"
#include "tests/support/child_process_win32.h"

namespace {

// Another program holding the clipboard open: a thread of its own, with a
// window of its own, until released or for at most the time given.
class clipboard_holder {
 public:
  explicit clipboard_holder(DWORD longest_ms) : released_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE released = released_;
    thread_ = std::thread([opened, released, longest_ms] {
      HWND window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
      bool open = OpenClipboard(window) != FALSE;
      SetEvent(opened);
      if (open) {
        WaitForSingleObject(released, longest_ms);
        CloseClipboard();
      }
      DestroyWindow(window);
    });
    WaitForSingleObject(opened, 5000);
    CloseHandle(opened);
  }
  ~clipboard_holder() {
    release();
    CloseHandle(released_);
  }
  void release() {
    SetEvent(released_);
    if (thread_.joinable()) thread_.join();
  }

 private:
  HANDLE released_;
  std::thread thread_;
};

// What a send run puts: a copy of this program's own, through its clipboard
// window.
void put_program_copy(const wchar_t* text) {
  ASSERT_TRUE(write_clipboard_formats({{CF_UNICODETEXT, bytes(reinterpret_cast<const std::uint8_t*>(text),
                                                               reinterpret_cast<const std::uint8_t*>(text) +
                                                                   (wcslen(text) + 1) * sizeof(wchar_t))}}));
}

// The program's end with a give-back still to do, in a process of its own:
// the clipboard is held (for ever, or for a while) when the run ends, and
// the exit list runs.
int print_box(HWND, const std::string& text, const std::string&, UINT) {
  std::printf("box: %s\n", text.c_str());
  std::fflush(stdout);
  return IDOK;
}
void child_exit_give_back(bool held_to_the_end) {
  runtime_init();
  set_message_box_seam(print_box);
  put_text_on_clipboard(L"mine");
  save_user_clipboard();
  put_program_copy(L"a picture, say");
  clipboard_holder holder(60000);
  give_back_user_clipboard();
  std::printf("pending=%d\n", user_clipboard_pending() ? 1 : 0);
  std::fflush(stdout);
  if (!held_to_the_end) holder.release();
  ExitProcess(static_cast<UINT>(runtime_end(0)));
}

bool run_child_mode() {
  const std::wstring command = GetCommandLineW();
  if (command.find(L"--child=exit-held") != std::wstring::npos) child_exit_give_back(true);
  if (command.find(L"--child=exit-released") != std::wstring::npos) child_exit_give_back(false);
  return false;
}
const bool not_a_child = !run_child_mode();


void put_formats(const std::vector<saved_format>& formats) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  for (const saved_format& f : formats) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, f.bytes.size());
    std::memcpy(GlobalLock(memory), f.bytes.data(), f.bytes.size());
    GlobalUnlock(memory);
    SetClipboardData(f.format, memory);
  }
  CloseClipboard();
}

bytes wide_bytes(const wchar_t* text) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(text);
  return bytes(first, first + (wcslen(text) + 1) * sizeof(wchar_t));
}

bytes text_bytes(const char* text) { return bytes(text, text + strlen(text) + 1); }

// A 2 x 2 bitmap as the clipboard's GDI handle: red, green / blue, white.
void put_gdi_bitmap() {
  const std::uint32_t pixels[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, pixels);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, bitmap);
  CloseClipboard();
}

std::uint32_t bitmap_pixel(int x, int y) {
  std::uint32_t pixel = 0;
  if (!OpenClipboard(nullptr)) return 0xDEAD;
  if (HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF colour = GetPixel(dc, x, y);
    pixel = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  CloseClipboard();
  return pixel;
}

struct round_trip_case {
  const char* name;
  std::vector<std::pair<const char*, bytes>> formats;  // registered name or "#n"
};

UINT format_of(const char* name) {
  return name[0] == '#' ? static_cast<UINT>(std::atoi(name + 1)) : RegisterClipboardFormatA(name);
}

class ClipboardRoundTrip : public ::testing::TestWithParam<round_trip_case> {};

// What the user had comes back byte for byte after the clipboard was
// filled with something else.
TEST_P(ClipboardRoundTrip, GivesBackEveryMemoryFormat) {
  std::vector<saved_format> original;
  for (const auto& [name, data] : GetParam().formats) original.push_back({format_of(name), data});
  put_formats(original);
  std::vector<saved_format> saved;
  ASSERT_TRUE(read_clipboard_formats(saved));
  put_text_on_clipboard(L"something else");
  ASSERT_TRUE(write_clipboard_formats(saved));
  for (const saved_format& f : original) {
    bytes now = clipboard_bytes(f.format);
    ASSERT_GE(now.size(), f.bytes.size()) << clipboard_format_name(f.format);
    now.resize(f.bytes.size());  // the system may round memory up
    EXPECT_EQ(now, f.bytes) << clipboard_format_name(f.format);
  }
  if (original.empty()) {
    EXPECT_TRUE(clipboard_formats().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ClipboardRoundTrip,
    ::testing::Values(
        round_trip_case{"Text", {{"#13", wide_bytes(L"the user's \x6587\x5B57")}}},
        round_trip_case{"Html",
                        {{"HTML Format", text_bytes("Version:0.9\r\nStartHTML:-1\r\n<b>x</b>")},
                         {"#13", wide_bytes(L"x")}}},
        round_trip_case{"DibAndPrivateFormat",
                        {{"#8", make_dib(solid_picture(3, 3, 1, 2, 3))},
                         {"qqsend test private", bytes{1, 2, 3, 4, 5}}}},
        round_trip_case{"Empty", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A bitmap held as a GDI handle is kept through the DIB the system offers
// for it, and is a bitmap with the same pixels again afterwards.
TEST(ClipboardBackup, KeepsABitmapThroughItsDib) {
  put_gdi_bitmap();
  ASSERT_EQ(bitmap_pixel(0, 0), 0x00FF0000u);
  std::vector<saved_format> saved;
  ASSERT_TRUE(read_clipboard_formats(saved));
  put_text_on_clipboard(L"something else");
  ASSERT_TRUE(write_clipboard_formats(saved));
  EXPECT_EQ(bitmap_pixel(0, 0), 0x00FF0000u);
  EXPECT_EQ(bitmap_pixel(1, 0), 0x0000FF00u);
  EXPECT_EQ(bitmap_pixel(0, 1), 0x000000FFu);
  EXPECT_EQ(bitmap_pixel(1, 1), 0x00FFFFFFu);
}

// The saved copy comes back only when the clipboard changed, and only once.
TEST(ClipboardBackup, GivesBackOnlyWhatChangedAndOnlyOnce) {
  put_text_on_clipboard(L"mine");
  save_user_clipboard();
  DWORD unchanged = GetClipboardSequenceNumber();
  give_back_user_clipboard();
  EXPECT_EQ(GetClipboardSequenceNumber(), unchanged);

  save_user_clipboard();
  put_text_on_clipboard(L"a picture, say");
  give_back_user_clipboard();
  EXPECT_EQ(clipboard_unicode_text(), L"mine");
  put_text_on_clipboard(L"later");
  give_back_user_clipboard();
  EXPECT_EQ(clipboard_unicode_text(), L"later");
}

// Another program holds the clipboard past every try when the run ends: the
// user's copy is kept, not dropped, and the next run (which saves nothing
// new while the clipboard holds the program's picture) gives it back.
TEST(ClipboardBackup, AGiveBackThatFailedIsKeptForTheNextRunsEnd) {
  put_text_on_clipboard(L"mine");
  save_user_clipboard();
  put_program_copy(L"a picture, say");
  {
    clipboard_holder holder(60000);
    give_back_user_clipboard();
    EXPECT_TRUE(user_clipboard_pending());
  }
  EXPECT_EQ(clipboard_unicode_text(), L"a picture, say");
  save_user_clipboard();  // the next run
  put_program_copy(L"another picture");
  give_back_user_clipboard();
  EXPECT_FALSE(user_clipboard_pending());
  EXPECT_EQ(clipboard_unicode_text(), L"mine");
}

// A held clipboard released within the retries: given back in the same end.
TEST(ClipboardBackup, AClipboardHeldForAMomentIsWaitedFor) {
  put_text_on_clipboard(L"mine");
  save_user_clipboard();
  put_program_copy(L"a picture, say");
  clipboard_holder holder(1200);
  give_back_user_clipboard();
  EXPECT_FALSE(user_clipboard_pending());
  EXPECT_EQ(clipboard_unicode_text(), L"mine");
}

// What the user copied after a failed give-back is theirs now: the next run
// saves and gives back that instead.
TEST(ClipboardBackup, ANewerCopyOfTheUsersReplacesTheOneKept) {
  put_text_on_clipboard(L"mine");
  save_user_clipboard();
  put_program_copy(L"a picture, say");
  {
    clipboard_holder holder(60000);
    give_back_user_clipboard();
  }
  put_text_on_clipboard(L"newer");
  save_user_clipboard();
  EXPECT_FALSE(user_clipboard_pending());
  put_program_copy(L"another picture");
  give_back_user_clipboard();
  EXPECT_EQ(clipboard_unicode_text(), L"newer");
}

// At the program's end: given back when the clipboard is free again, and a
// box tells the user when it still is not.
TEST(ClipboardBackup, AtTheEndTheKeptCopyGoesBackOrTheUserIsTold) {
  ASSERT_TRUE(not_a_child);
  const std::string released = run_child(this_program(), L"--child=exit-released").output;
  EXPECT_NE(released.find("pending=1"), std::string::npos) << released;
  EXPECT_EQ(released.find("box:"), std::string::npos) << released;
  EXPECT_EQ(clipboard_unicode_text(), L"mine");

  const std::string held = run_child(this_program(), L"--child=exit-held").output;
  EXPECT_NE(held.find("pending=1"), std::string::npos) << held;
  EXPECT_NE(held.find(std::string("box: ") + user_clipboard_lost_notice()), std::string::npos) << held;
}

}  // namespace

// The window at other display scales: the manifest as the system reads it,
// the icons, the layout after the window is told it moved to a monitor of
// another dpi (in this process of 96 dpi), and the real window in a process
// started at 144 dpi.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <string>
#include <vector>

#include "app/badge_picture.h"
#include "app/controls_win32.h"
#include "app/window_dpi_win32.h"
#include "app/window_geometry.h"
#include "app/window_parts_win32.h"
#include "tests/app/window_fixture_win32.h"

namespace {

template <typename Function>
Function user32_function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

std::wstring manifest_setting(const wchar_t* space, const wchar_t* name) {
  wchar_t value[128] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, nullptr, space, name, value, 128, &written)) return L"";
  return value;
}

// What the system read from the program's manifest (the test links the
// same resources as the program).
TEST(Manifest, DeclaresPerMonitorDpiAwarenessWithFallbacks) {
  EXPECT_EQ(manifest_setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                             L"dpiAwareness"),
            L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(manifest_setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                             L"dpiAware"),
            L"true/pm");
  using thread_context_function = DPI_AWARENESS_CONTEXT(WINAPI*)();
  using awareness_function = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
  auto thread_context = user32_function<thread_context_function>("GetThreadDpiAwarenessContext");
  auto awareness = user32_function<awareness_function>("GetAwarenessFromDpiAwarenessContext");
  ASSERT_TRUE(thread_context && awareness);
  EXPECT_EQ(awareness(thread_context()), DPI_AWARENESS_PER_MONITOR_AWARE);
}

// Each GUID followed by the type "operating system". The element's size
// differs between SDKs (newer ones add MaxVersionTested), so the GUIDs are
// looked for in the bytes.
TEST(Manifest, DeclaresWindowsVistaTo11) {
  std::vector<unsigned char> info(4096);
  SIZE_T written = 0;
  // No context and no flags: the process's own, from the program's manifest.
  ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, CompatibilityInformationInActivationContext,
                           info.data(), info.size(), &written));
  info.resize(written);
  const wchar_t* systems[] = {
      L"{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
      L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
  };
  EXPECT_EQ(*reinterpret_cast<const DWORD*>(info.data()), 5u) << "supportedOS entries";
  for (const wchar_t* system : systems) {
    GUID id;
    ASSERT_EQ(CLSIDFromString(system, &id), S_OK);
    auto at = std::search(info.begin(), info.end(), reinterpret_cast<unsigned char*>(&id),
                          reinterpret_cast<unsigned char*>(&id) + sizeof id);
    ASSERT_LE(at + sizeof id + sizeof(DWORD), info.end()) << system << " not declared";
    DWORD type;
    std::copy(at + sizeof id, at + sizeof id + sizeof type, reinterpret_cast<unsigned char*>(&type));
    EXPECT_EQ(type, static_cast<DWORD>(ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)) << system;
  }
}

// The library comes from the side-by-side assembly of version 6.0 (Wine's
// copy reports 5 from DllGetVersion, so its place tells).
TEST(Manifest, KeepsTheCommonControls6) {
  HMODULE comctl = LoadLibraryW(L"comctl32.dll");
  ASSERT_TRUE(comctl);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(comctl, path, MAX_PATH);
  FreeLibrary(comctl);
  std::wstring lower = path;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
  EXPECT_NE(lower.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
            std::wstring::npos)
      << path;
}

class ScaledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(window_dpi(nullptr), 96) << "these tests expect a 96 dpi system";
    ASSERT_TRUE(build_window());
  }
  void TearDown() override { destroy_window(); }

  // What the system sends when the window is dragged onto a monitor of
  // another dpi.
  static void move_to_dpi(int dpi, const RECT& suggested) {
    SendMessageW(main_window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    pump();
  }
};

// The system's own sizes for this dpi, each drawn for itself, with alpha.
void expect_icons(int dpi) {
  struct {
    WPARAM which;
    int metric;
  } icons[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
  for (const auto& icon_case : icons) {
    SCOPED_TRACE(icon_case.which);
    auto icon = reinterpret_cast<HICON>(SendMessageW(main_window, WM_GETICON, icon_case.which, 0));
    ASSERT_TRUE(icon);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour = {};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, system_metric_for_dpi(icon_case.metric, dpi));
    EXPECT_EQ(colour.bmHeight, colour.bmWidth);
    EXPECT_EQ(colour.bmBitsPixel, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

TEST_F(ScaledWindow, At96DpiNothingMoved) {
  RECT outer;
  GetWindowRect(main_window, &outer);
  EXPECT_EQ(outer.right - outer.left, 380);
  EXPECT_EQ(outer.bottom - outer.top, 236);
  EXPECT_EQ(misplaced_controls(96), "");
  // The design's fonts: the stock GUI font itself, link and help at 12.
  EXPECT_EQ(control_font(control_font_kind::gui), GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(编辑框1, WM_GETFONT, 0, 0)),
            GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(font_height(control_font(control_font_kind::link)), -12);
  EXPECT_EQ(font_height(control_font(control_font_kind::help)), -12);
  expect_icons(96);
}

TEST_F(ScaledWindow, NewDpiLaysOutFontsAndPicturesAnewAndBackAgain) {
  const LONG stock_height = font_height(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  HFONT old_link = control_font(control_font_kind::link);
  const RECT suggested = {100, 50, 100 + 570, 50 + 354};
  move_to_dpi(144, suggested);

  RECT outer;
  GetWindowRect(main_window, &outer);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 570);
  EXPECT_EQ(outer.bottom - outer.top, 354);
  EXPECT_EQ(misplaced_controls(144), "");
  EXPECT_EQ(font_height(control_font(control_font_kind::link)), -18);
  EXPECT_EQ(font_height(control_font(control_font_kind::help)), -18);
  HFONT gui = control_font(control_font_kind::gui);
  EXPECT_EQ(font_height(gui), scale_between(stock_height, 96, 144));
  for (HWND box : {编辑框1, 编辑框2, 编辑框3, 编辑框4, 编辑框5})
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), gui);
  EXPECT_EQ(GetObjectType(old_link), 0u) << "the 96 dpi link font was not deleted";

  move_to_dpi(96, {100, 50, 100 + 380, 50 + 236});
  EXPECT_EQ(misplaced_controls(96), "");
  EXPECT_EQ(control_font(control_font_kind::gui), GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(GetObjectType(gui), 0u) << "the 144 dpi GUI font was not deleted";
  EXPECT_EQ(font_height(control_font(control_font_kind::link)), -12);
}

// The badge of this dpi, pixel for pixel, with face-coloured rows beneath:
// 8 of them at 96 dpi, scaled with the box.
void expect_badge(int dpi) {
  const wchar_t* names[] = {L"BADGE_PNG", L"BADGE_PNG_40", L"BADGE_PNG_48", L"BADGE_PNG_64"};
  int size = badge_size_for_dpi(dpi);
  const wchar_t* name =
      names[std::find(badge_sizes, badge_sizes + badge_size_count, size) - badge_sizes];
  HINSTANCE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(self, name, reinterpret_cast<LPCWSTR>(RT_RCDATA));
  ASSERT_TRUE(found);
  const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(self, found)));
  rgba_picture badge;
  ASSERT_TRUE(decode_png(bytes, SizeofResource(self, found), badge));
  ASSERT_EQ(badge.width, size);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  window_capture shot = capture_client();
  RECT box = client_rect_of(图片框1);
  RECT picture = {box.left, box.top, box.left + size, box.top + size};
  EXPECT_EQ(pixels_in(shot, picture),
            blend_over(badge, GetRValue(face), GetGValue(face), GetBValue(face)));
  RECT beneath = {box.left, box.top + size, box.right, box.bottom};
  EXPECT_EQ(beneath.bottom - beneath.top, scale_for_dpi(8, dpi));
  std::vector<std::uint32_t> rows = pixels_in(shot, beneath);
  EXPECT_EQ(static_cast<std::size_t>(std::count(rows.begin(), rows.end(), rgb_of(face))),
            rows.size());
}

// 100, 125, 150 and 200 %: each one-line caption and each notice whole in
// its font, the badge drawn from its own picture.
TEST_F(ScaledWindow, AtEachScaleCaptionsFitAndTheBadgeIsSharp) {
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    window_size size = main_window_size(dpi);
    move_to_dpi(dpi, {0, 0, size.width, size.height});
    EXPECT_EQ(misplaced_controls(dpi), "");
    EXPECT_EQ(cut_captions(), "");
    EXPECT_EQ(cut_notices(), "");
    expect_badge(dpi);
  }
}

// The registry's screen dpi, set for the processes started meanwhile and put
// back as it was (Wine reads it when a process starts).
class log_pixels_setting {
 public:
  explicit log_pixels_setting(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
    DWORD size = sizeof old_;
    had_value_ = key_ && RegQueryValueExW(key_, L"LogPixels", nullptr, &old_type_,
                                          reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
    set_ = key_ && RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) == ERROR_SUCCESS;
  }
  log_pixels_setting(const log_pixels_setting&) = delete;
  log_pixels_setting& operator=(const log_pixels_setting&) = delete;
  ~log_pixels_setting() {
    if (!key_) return;
    if (had_value_)
      RegSetValueExW(key_, L"LogPixels", 0, old_type_, reinterpret_cast<const BYTE*>(&old_),
                     sizeof old_);
    else
      RegDeleteValueW(key_, L"LogPixels");
    RegCloseKey(key_);
  }
  bool set() const { return set_; }

 private:
  HKEY key_ = nullptr;
  bool had_value_ = false;
  bool set_ = false;
  DWORD old_type_ = REG_DWORD;
  DWORD old_ = 0;
};

// Set in the environment of the process that Scale150 starts: there the
// tests at 144 dpi must run, and a system of another dpi fails them.
const wchar_t scale150_child[] = L"QQSEND_SCALE150_CHILD";

std::string file_text(const std::wstring& path) {
  std::string text;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  return text;
}

// Runs this test program's AtSystemDpi144 tests in a process of its own
// started while the screen is set to 144 dpi (150 %). Its output goes to a
// file, so that what it ran can be read: a filter that matches nothing, or
// tests that skip, also end with exit code 0.
TEST(Scale150, TheRealWindowAt144DpiPassesItsTests) {
  wchar_t self[MAX_PATH] = {}, temp[MAX_PATH] = {}, output_path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  GetTempPathW(MAX_PATH, temp);
  ASSERT_TRUE(GetTempFileNameW(temp, L"dpi", 0, output_path));
  std::wstring command = std::wstring(L"\"") + self + L"\" --gtest_filter=AtSystemDpi144.*";
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE output = CreateFileW(output_path, GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                              CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process = {};
  DWORD exit_code = 1;
  bool started = false;
  {
    log_pixels_setting at_144(144);
    ASSERT_TRUE(at_144.set());
    SetEnvironmentVariableW(scale150_child, L"1");
    started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &startup, &process);
    SetEnvironmentVariableW(scale150_child, nullptr);
    if (started) {
      if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
      GetExitCodeProcess(process.hProcess, &exit_code);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
  }
  CloseHandle(output);
  std::string text = file_text(output_path);
  DeleteFileW(output_path);
  ASSERT_TRUE(started);
  std::printf("--- the tests at 144 dpi ---\n%s--- end of the tests at 144 dpi ---\n", text.c_str());
  EXPECT_EQ(exit_code, 0u) << "the tests at 144 dpi failed (their output is above)";
  EXPECT_NE(text.find("[  PASSED  ] 3 tests."), std::string::npos)
      << "the three tests at 144 dpi did not all run and pass (their output is above)";
  EXPECT_EQ(text.find("SKIPPED"), std::string::npos) << "a test at 144 dpi was skipped";
}

class AtSystemDpi144 : public ::testing::Test {
 protected:
  void SetUp() override {
    bool started_by_scale150 = GetEnvironmentVariableW(scale150_child, nullptr, 0) > 0;
    if (started_by_scale150)
      ASSERT_EQ(system_dpi(), 144) << "Scale150 set the screen to 144 dpi for this process";
    else if (system_dpi() != 144)
      GTEST_SKIP() << "runs in the process Scale150 starts";
    ASSERT_TRUE(build_window());
  }
  void TearDown() override { destroy_window(); }
};

TEST_F(AtSystemDpi144, WindowIsOneAndAHalfTimesTheDesignAndCentred) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(window_dpi(main_window), 144);
  RECT outer;
  GetWindowRect(main_window, &outer);
  EXPECT_EQ(outer.left, 115);
  EXPECT_EQ(outer.top, 123);
  EXPECT_EQ(outer.right - outer.left, 570);
  EXPECT_EQ(outer.bottom - outer.top, 354);
  EXPECT_EQ(misplaced_controls(144), "");
}

TEST_F(AtSystemDpi144, FontsCaptionsPicturesAndIconsAreThoseOf144Dpi) {
  HFONT gui = control_font(control_font_kind::gui);
  EXPECT_EQ(gui, GetStockObject(DEFAULT_GUI_FONT)) << "the stock font is made for 144 already";
  std::printf("default GUI font at 144 dpi: height %ld\n", font_height(gui));
  EXPECT_EQ(font_height(control_font(control_font_kind::link)), -18);
  EXPECT_EQ(font_height(control_font(control_font_kind::help)), -18);
  EXPECT_EQ(cut_captions(), "");
  expect_badge(144);
  expect_icons(144);
}

TEST_F(AtSystemDpi144, EveryNoticeIsWholeInItsLabel) { EXPECT_EQ(cut_notices(), ""); }

}  // namespace

/*
 * Tests the Win32 run-time layer: error boxes and exit codes, the run directory and module path,
 * long path forms, the exit list, message pumping, simulated keys, address opening and text
 * conversion. Most checks swap in a recording function through a seam, sink, reader or opener
 * setter and set it back to nullptr afterwards. Cases that end the process run in a child copy of
 * this program: run_child_mode runs from a namespace-scope initialiser before GoogleTest reads the
 * command line, and the parent reads the child's exit code and standard output.
 */
#include "runtime/runtime_win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "runtime/long_path_win32.h"
#include "runtime/run_directory.h"
#include "tests/support/child_process_win32.h"
#include "runtime/wide_text_win32.h"

namespace {

// ---- Child modes: the test program started again with "--child=<mode>".
// They run before GoogleTest sees the command line and end the process.

int print_box(HWND owner, const std::string& text, const std::string& caption,
              UINT flags) {
  // Stands in for the message box: prints the owner as 0 or 1, the flags, caption and text for the
  // parent to read, and answers IDOK without showing anything.
  std::printf("box owner=%d flags=%u caption=%s text=%s\n",
              owner == nullptr ? 0 : 1, flags, caption.c_str(), text.c_str());
  // Flushed at once, because the process is ended from inside the run-time code rather than by
  // returning from main.
  std::fflush(stdout);
  return IDOK;
}

void print_exit_routine_ran() {
  std::printf("exit routine ran\n");
  std::fflush(stdout);
}

void child_runtime_error() {
  runtime_init();
  set_message_box_seam(print_box);
  register_exit_routine(print_exit_routine_ran);
  // Expected to show the box and end the process with -1 without calling the registered routine;
  // the parent checks that its line is absent.
  runtime_error(runtime_error_list_index);
}

void child_out_of_memory() {
  runtime_init();
  set_message_box_seam(print_box);
  register_exit_routine(print_exit_routine_ran);
  // Read through volatile so the size is taken at run time; a request this near the top of size_t
  // is meant to fail, and the printf below shows the parent that the allocation returned.
  volatile std::size_t huge = static_cast<std::size_t>(-1) - 4096;
  void* block = ::operator new(huge);
  std::printf("allocated %p\n", block);
  ExitProcess(0);
}

// The run directory and the current directory, in UTF-8, whatever the
// code page.
void child_run_directory() {
  runtime_init();
  wchar_t current[4096] = {};
  GetCurrentDirectoryW(4096, current);
  // run_directory is UTF-16; wide_of turns it into wchar_t text, and both lines are printed as
  // UTF-8 so characters outside the ANSI code page come through.
  std::printf("%s\n%s\n", wide_to_utf8(wide_of(run_directory())).c_str(),
              wide_to_utf8(current).c_str());
  std::fflush(stdout);
  // runtime_end's return value becomes the exit code, which the parent expects to be 0.
  ExitProcess(runtime_end(0));
}

bool run_child_mode() {
  // Searched as UTF-8 over the whole command line, so a mode string anywhere in it selects that
  // child.
  const std::string command = wide_to_utf8(GetCommandLineW());
  const std::pair<const char*, void (*)()> modes[] = {
      {"--child=runtime-error", child_runtime_error},
      {"--child=out-of-memory", child_out_of_memory},
      {"--child=run-directory", child_run_directory},
  };
  for (const auto& mode : modes)
    if (command.find(mode.first) != std::string::npos) mode.second();
  // Reaching here means no mode ended the process, which the tests take as an ordinary run.
  return false;
}

// Set before main, so a matched mode runs before any test; the tests assert it so a child that
// fell through does not run them.
const bool not_a_child = !run_child_mode();

// ---- Run-time error and out of memory end the process with -1.

TEST(RuntimeError, BoxThenExitMinusOneWithoutExitList) {
  ASSERT_TRUE(not_a_child);
  const struct {
    const char* mode;
    int number;
  } cases[] = {{"--child=runtime-error", runtime_error_list_index},
               {"--child=out-of-memory", runtime_error_out_of_memory}};
  for (const auto& c : cases) {
    const child_result child = run_child(this_program(), utf8_to_wide(c.mode));
    // An exit code of -1 reads back as 0xFFFFFFFF through the unsigned DWORD.
    EXPECT_EQ(child.exit_code, 0xFFFFFFFFu) << c.mode << ": " << child.output;
    // The box has no owner, an error icon and only an OK button.
    const std::string flags = "flags=" + std::to_string(MB_ICONERROR | MB_OK);
    EXPECT_NE(child.output.find("box owner=0 " + flags), std::string::npos)
        << c.mode << ": " << child.output;
    // The text must carry the error number, preceded by a space and followed by two fixed bytes.
    EXPECT_NE(child.output.find(" " + std::to_string(c.number) + "\xA3\xBA"),
              std::string::npos)
        << "the text names the number: " << child.output;
    // Neither path may call the exit list, and out of memory must not come back from the
    // allocation.
    EXPECT_EQ(child.output.find("exit routine ran"), std::string::npos)
        << c.mode;
    EXPECT_EQ(child.output.find("allocated"), std::string::npos) << c.mode;
  }
}

// ---- The run directory of a program copied into a folder whose name no
// ANSI code page holds all of.

std::wstring temp_folder() {
  wchar_t path[MAX_PATH + 1] = {};
  // The returned length excludes the zero; a trailing backslash is dropped so callers can append a
  // backslash and a name.
  DWORD length = GetTempPathW(MAX_PATH + 1, path);
  std::wstring folder(path, length);
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

TEST(RuntimeInit, RunDirectoryOutsideTheCodePage) {
  // Mixes scripts and a surrogate pair so at least one character falls outside any ANSI code page;
  // an existing folder is reused.
  const std::wstring folder = temp_folder() + L"\\照片 한글 ☺ é \U0001F600";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) ||
              GetLastError() == ERROR_ALREADY_EXISTS);
  const std::wstring copy = folder + L"\\runtime_copy.exe";
  // The copy has its own module path, so the run directory inside it must be this folder.
  ASSERT_TRUE(CopyFileW(this_program().c_str(), copy.c_str(), FALSE));
  child_result child = run_child(copy, L"--child=run-directory");
  // Removed before the expectations, so a failing check still leaves nothing behind.
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(folder.c_str());
  EXPECT_EQ(child.exit_code, 0u);
  // Standard output is in text mode: line ends are CR LF.
  const std::string expected = wide_to_utf8(folder);
  // Both lines must be the folder: the run directory, and the current directory the child had
  // after runtime_init.
  EXPECT_EQ(child.output, expected + "\r\n" + expected + "\r\n");
}

TEST(RuntimeInit, ModulePathOfAnyLength) {
  // Starting from a 4-character buffer makes the path "longer" than the buffer.
  const std::wstring path = this_program();
  ASSERT_GT(path.size(), 8u);
  // Every starting buffer size must give the same full path.
  EXPECT_EQ(module_file_path(4), path);
  EXPECT_EQ(module_file_path(path.size()), path) << "no room for the zero";
  EXPECT_EQ(module_file_path(), path);
}

// ---- Paths beyond MAX_PATH.

struct long_path_case {
  const char* name;
  std::wstring path, form;
};

TEST(LongPathForm, LiftsTheLimitOnlyForLongDriveAndSharePaths) {
  // A 300-character component pushes these paths past MAX_PATH.
  const std::wstring tail = L"\\" + std::wstring(300, L'x') + L"\\7.jpg";
  // Three characters of drive plus MAX_PATH - 4 gives 259, which with the zero after it just fits
  // MAX_PATH and must stay as it is.
  const std::wstring just_short = L"C:\\" + std::wstring(MAX_PATH - 4, L'x');
  // A path that already has the prefix is returned unchanged rather than prefixed twice, and a
  // relative path keeps its form.
  const long_path_case cases[] = {
      {"short", L"C:\\qq\\7.jpg", L"C:\\qq\\7.jpg"},
      {"one short of MAX_PATH", just_short, just_short},
      {"drive", L"C:" + tail, L"\\\\?\\C:" + tail},
      {"share", L"\\\\server\\share" + tail, L"\\\\?\\UNC\\server\\share" + tail},
      {"already long", L"\\\\?\\C:" + tail, L"\\\\?\\C:" + tail},
      {"relative", L"qq" + tail, L"qq" + tail},
  };
  for (const long_path_case& c : cases) EXPECT_EQ(long_path_form(c.path), c.form) << c.name;
}

// A file in a folder whose path is longer than MAX_PATH is found.
TEST(LongPathForm, ReachesAFileBeyondMaxPath) {
  std::wstring folder = temp_folder();
  std::vector<std::wstring> made;
  // Adds 60-character levels until the path is 20 past MAX_PATH; each level is created through
  // long_path_form because the deeper ones are too long without it.
  while (folder.size() < MAX_PATH + 20) {
    folder += L"\\" + std::wstring(60, L'\u957F');
    ASSERT_TRUE(CreateDirectoryW(long_path_form(folder).c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
    made.push_back(folder);
  }
  const std::wstring file = folder + L"\\7.jpg";
  HANDLE handle = CreateFileW(long_path_form(file).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  CloseHandle(handle);
  EXPECT_NE(GetFileAttributesW(long_path_form(file).c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(long_path_form(file).c_str());
  // Removed deepest first, since a folder must be empty before it can be removed.
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    RemoveDirectoryW(long_path_form(*it).c_str());
}

// ---- Exit list.

std::vector<int> exit_calls;
void exit_a() { exit_calls.push_back(1); }
void exit_b() { exit_calls.push_back(2); }
void exit_c() { exit_calls.push_back(3); }

TEST(ExitList, RunsOnceInRegistrationOrderWithoutDuplicates) {
  OleInitialize(nullptr);
  exit_calls.clear();
  // exit_b and exit_a are each registered twice; only the first registration of each counts, which
  // gives the calls 2, 1, 3.
  register_exit_routine(exit_b);
  register_exit_routine(exit_a);
  register_exit_routine(exit_b);
  register_exit_routine(exit_c);
  register_exit_routine(exit_a);
  // runtime_end hands its argument back as the exit code.
  EXPECT_EQ(runtime_end(5), 5);
  EXPECT_EQ(exit_calls, (std::vector<int>{2, 1, 3}));
  OleInitialize(nullptr);
  runtime_end(0);
  EXPECT_EQ(exit_calls.size(), 3u) << "a second end runs nothing again";
}

// ---- Message handling.

std::vector<UINT> pretranslated;
std::vector<UINT> dispatched;

// Returning true means the message was handled here; only WM_APP + 2 is, so it shows in
// pretranslated but not in dispatched.
bool record_pretranslated(MSG& message) {
  if (message.message >= WM_APP) pretranslated.push_back(message.message);
  return message.message == WM_APP + 2;  // handled here, never dispatched
}

LRESULT CALLBACK record_dispatched(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) {
  // System messages, such as those from creating the window, go to the default procedure
  // unrecorded.
  if (message >= WM_APP) {
    dispatched.push_back(message);
    // A message posted by a handler is still handled before the return.
    if (message == WM_APP + 1) PostMessageA(window, WM_APP + 3, 0, 0);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

class MessageHandling : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = record_dispatched;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = "runtime_test_window";
    // Registered in every SetUp; a repeated registration fails but the class registered first
    // stays usable.
    RegisterClassA(&window_class);
    window_ = CreateWindowExA(0, "runtime_test_window", "", WS_OVERLAPPED, 0,
                              0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    // Creating the window can queue messages; they are drained before recording starts.
    drain_queue();
    pretranslated.clear();
    dispatched.clear();
    set_message_pretranslator(record_pretranslated);
  }
  void TearDown() override {
    set_message_pretranslator(nullptr);
    if (window_ != nullptr) DestroyWindow(window_);
    drain_queue();
  }
  static void drain_queue() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  HWND window_ = nullptr;
};

TEST_F(MessageHandling, ProcessEventsHandlesQueueAndLeavesQuit) {
  PostMessageA(window_, WM_APP + 1, 0, 0);
  PostMessageA(window_, WM_APP + 2, 0, 0);
  PostQuitMessage(7);
  // Handles every queued message, including WM_APP + 3 posted while WM_APP + 1 was dispatched, and
  // leaves WM_QUIT in the queue so its code 7 can still be read.
  process_events();
  EXPECT_EQ(pretranslated, (std::vector<UINT>{WM_APP + 1, WM_APP + 2,
                                              WM_APP + 3}));
  EXPECT_EQ(dispatched, (std::vector<UINT>{WM_APP + 1, WM_APP + 3}));
  MSG message = {};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
}

TEST_F(MessageHandling, ProcessEventsReturnsOnEmptyQueue) {
  process_events();
  EXPECT_TRUE(dispatched.empty());
}

TEST_F(MessageHandling, MessageLoopHandlesLikeProcessEventsUntilQuit) {
  PostMessageA(window_, WM_APP + 1, 0, 0);
  PostMessageA(window_, WM_APP + 2, 0, 0);
  PostQuitMessage(9);
  // The loop returns the quit's exit code, here 9, after handling the same three messages.
  EXPECT_EQ(run_message_loop(), 9);
  EXPECT_EQ(pretranslated, (std::vector<UINT>{WM_APP + 1, WM_APP + 2,
                                              WM_APP + 3}));
  EXPECT_EQ(dispatched, (std::vector<UINT>{WM_APP + 1, WM_APP + 3}));
}

TEST_F(MessageHandling, WindowHandleIsZeroOnceDestroyed) {
  EXPECT_EQ(window_handle(window_), window_);
  DestroyWindow(window_);
  // A handle that no longer names a window, and a null one, both give nullptr.
  EXPECT_EQ(window_handle(window_), nullptr);
  EXPECT_EQ(window_handle(nullptr), nullptr);
  // Cleared so TearDown does not destroy the window a second time.
  window_ = nullptr;
}

// ---- Simulated keys.

std::vector<std::pair<int, DWORD>> key_events;
void record_key(BYTE key, DWORD flags) { key_events.emplace_back(key, flags); }

TEST(PressKeys, DownsThenUpsInTheSameOrder) {
  const DWORD up = KEYEVENTF_KEYUP;
  const struct {
    int key1, key2, key3;
    std::vector<std::pair<int, DWORD>> expected;
  } cases[] = {
      {17, 86, 0, {{17, 0}, {86, 0}, {17, up}, {86, up}}},
      {13, 0, 0, {{13, 0}, {13, up}}},
      {16, 0, 65, {{16, 0}, {65, 0}, {16, up}, {65, up}}},
      {17, 16, 9, {{17, 0}, {16, 0}, {9, 0}, {17, up}, {16, up}, {9, up}}},
  };
  // Routes each simulated key event to record_key for the cases below.
  set_key_event_sink(record_key);
  for (const auto& c : cases) {
    key_events.clear();
    // Zero keys are skipped: 16, 0, 65 presses only Shift and A.
    press_keys(c.key1, c.key2, c.key3);
    EXPECT_EQ(key_events, c.expected) << c.key1 << "," << c.key2 << "," << c.key3;
  }
  set_key_event_sink(nullptr);
}

// Each call of SendInput as the system would get it: (key, flags) per
// event. A batch answers with how many went in: all, or what short says.
std::vector<std::vector<std::pair<int, DWORD>>> batches;
std::vector<UINT> short_counts;  // answers for the first calls, in order
// Stands in for SendInput: each call becomes one recorded batch after checking that every event is
// a keyboard event with zero scan code and time.
UINT record_batch(const INPUT* inputs, UINT count) {
  std::vector<std::pair<int, DWORD>> batch;
  for (UINT i = 0; i < count; ++i) {
    EXPECT_EQ(inputs[i].type, static_cast<DWORD>(INPUT_KEYBOARD));
    EXPECT_EQ(inputs[i].ki.wScan, 0);
    EXPECT_EQ(inputs[i].ki.time, 0u);
    batch.emplace_back(inputs[i].ki.wVk, inputs[i].ki.dwFlags);
  }
  batches.push_back(batch);
  // batches.size() - 1 is the index of the call just recorded, so the first call answers
  // short_counts[0] and later calls the full count.
  if (batches.size() <= short_counts.size()) return short_counts[batches.size() - 1];
  return count;
}

std::vector<BYTE> held_keys;
// Stands in for the held-key reader: true for keys listed in held_keys.
bool read_held(BYTE key) {
  for (BYTE held : held_keys)
    if (held == key) return true;
  return false;
}

class KeyBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    batches.clear();
    short_counts.clear();
    held_keys.clear();
    set_key_batch_sink(record_batch);
    set_held_key_reader(read_held);
  }
  void TearDown() override {
    // Set back to nullptr so later tests do not report into these recorders.
    set_key_batch_sink(nullptr);
    set_held_key_reader(nullptr);
  }
};

TEST_F(KeyBatch, OneCallWithTheHeldModifiersReleasedAndPressedAgain) {
  const DWORD up = KEYEVENTF_KEYUP, ext = KEYEVENTF_EXTENDEDKEY;
  const struct {
    std::vector<BYTE> held;
    int key1, key2;
    std::vector<std::pair<int, DWORD>> batch;
  } cases[] = {
      {{}, VK_CONTROL, 'V', {{VK_CONTROL, 0}, {'V', 0}, {VK_CONTROL, up}, {'V', up}}},
      {{}, VK_RETURN, 0, {{VK_RETURN, 0}, {VK_RETURN, up}}},
      {{VK_LSHIFT}, VK_RETURN, 0,
       {{VK_LSHIFT, up}, {VK_RETURN, 0}, {VK_RETURN, up}, {VK_LSHIFT, 0}}},
      {{VK_RCONTROL, VK_LSHIFT}, VK_CONTROL, 'V',
       {{VK_LSHIFT, up}, {VK_RCONTROL, up | ext}, {VK_CONTROL, 0}, {'V', 0},
        {VK_CONTROL, up}, {'V', up}, {VK_LSHIFT, 0}, {VK_RCONTROL, ext}}},
      // Alt and Win: an unassigned key tapped around them opens no menu.
      {{VK_LWIN, VK_LMENU}, VK_RETURN, 0,
       {{0xE8, 0}, {0xE8, up}, {VK_LMENU, up}, {VK_LWIN, up | ext}, {VK_RETURN, 0},
        {VK_RETURN, up}, {VK_LMENU, 0}, {VK_LWIN, ext}, {0xE8, 0}, {0xE8, up}}},
  };
  for (const auto& c : cases) {
    batches.clear();
    held_keys = c.held;
    // The whole sequence, held modifiers included, must arrive in a single SendInput call.
    EXPECT_TRUE(press_keys(c.key1, c.key2));
    // ASSERT stops the case before batches[0] is read when no call was made.
    ASSERT_EQ(batches.size(), 1u) << c.key1;
    EXPECT_EQ(batches[0], c.batch) << c.key1 << " with " << c.held.size() << " held";
  }
}

TEST_F(KeyBatch, AShortCountFailsAndReleasesWhatWentDown) {
  const DWORD up = KEYEVENTF_KEYUP;
  const struct {
    UINT went_in;
    std::vector<std::pair<int, DWORD>> release;  // the second call; none when empty
  } cases[] = {
      {0, {}},
      {1, {{VK_CONTROL, up}}},
      {2, {{'V', up}, {VK_CONTROL, up}}},
      {3, {{'V', up}}},
  };
  for (const auto& c : cases) {
    batches.clear();
    // The first call reports only went_in events accepted; the batch is Ctrl down, V down, Ctrl
    // up, V up. After 1, Ctrl is down; after 2, V and Ctrl, released in reverse; after 3, only V.
    short_counts = {c.went_in};
    EXPECT_FALSE(press_keys(VK_CONTROL, 'V')) << c.went_in;
    // With 0 accepted nothing went down, so no second call is made.
    ASSERT_EQ(batches.size(), c.release.empty() ? 1u : 2u) << c.went_in;
    if (!c.release.empty()) {
      EXPECT_EQ(batches[1], c.release) << c.went_in;
    }
  }
}

// The per-event sink still sees every event of the batch, held keys included.
TEST_F(KeyBatch, TheEventSinkSeesTheWholeBatch) {
  set_key_batch_sink(nullptr);
  // Only the event sink is set here; the held right Shift must still be released before Enter and
  // pressed again after.
  set_key_event_sink(record_key);
  key_events.clear();
  held_keys = {VK_RSHIFT};
  EXPECT_TRUE(press_keys(VK_RETURN));
  set_key_event_sink(nullptr);
  const std::vector<std::pair<int, DWORD>> expected = {
      {VK_RSHIFT, KEYEVENTF_KEYUP}, {VK_RETURN, 0}, {VK_RETURN, KEYEVENTF_KEYUP}, {VK_RSHIFT, 0}};
  EXPECT_EQ(key_events, expected);
}

// ---- Opening an address.

HWND opened_owner = nullptr;
std::string opened_address;
void record_open(HWND owner, const std::string& address) {
  opened_owner = owner;
  opened_address = address;
}

TEST(OpenUrl, OwnedByTheBrowserWindowWhenThereIsOne) {
  // The opener records owner and address instead of opening anything.
  set_url_opener(record_open);
  open_url("http://example.invalid/a");
  EXPECT_EQ(opened_owner, nullptr);
  EXPECT_EQ(opened_address, "http://example.invalid/a");
  // A window with this title makes open_url use it as the owner; with none the owner was nullptr.
  HWND browser = CreateWindowExA(0, "STATIC", "Microsoft Internet Explorer",
                                 WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(browser, nullptr);
  open_url("http://example.invalid/b");
  EXPECT_EQ(opened_owner, browser);
  DestroyWindow(browser);
  set_url_opener(nullptr);
}

// ---- Wide texts.

TEST(WideText, ConvertsFromGbkAndTheAnsiCodePage) {
  // The literal is GBK bytes; the wide one is the same characters in UTF-16.
  EXPECT_EQ(gbk_to_wide("中文 ok"), L"中文 ok");
  EXPECT_EQ(gbk_to_wide(""), L"");
  EXPECT_EQ(wide_to_acp(acp_to_wide("abc")), "abc");
  // 936 is the GBK code page, where these bytes read the same as from gbk_to_wide; under any other
  // code page only the ASCII round trip is checked.
  if (GetACP() == 936) {
    EXPECT_EQ(acp_to_wide("中文"), L"中文");
    EXPECT_EQ(wide_to_acp(L"中文"), "中文");
  }
}

struct utf8_case {
  const char* utf8;
  const wchar_t* wide;
};

// Both ways, for text beyond one byte and beyond UTF-16's single units.
TEST(WideText, ConvertsToAndFromUtf8) {
  // Covers empty text, ASCII, two three-byte sequences for characters inside the BMP, and a
  // four-byte sequence that becomes a surrogate pair.
  const utf8_case cases[] = {{"", L""},
                             {"a b#.jpg", L"a b#.jpg"},
                             {"\xE5\x9B\xBE\xE7\x89\x87", L"\u56FE\u7247"},
                             {"\xF0\x9F\x98\x80!", L"\U0001F600!"}};
  for (const utf8_case& c : cases) {
    EXPECT_EQ(wide_to_utf8(c.wide), c.utf8);
    EXPECT_EQ(utf8_to_wide(c.utf8), c.wide);
  }
}

std::vector<std::string> boxes;
int record_box(HWND, const std::string& text, const std::string& caption,
               UINT flags) {
  boxes.push_back(caption + "|" + text + "|" + std::to_string(flags));
  // IDCANCEL rather than IDOK, so the test can tell the seam's answer is what show_message_box
  // returns.
  return IDCANCEL;
}

TEST(WideText, MessageBoxSeamGetsTheTexts) {
  set_message_box_seam(record_box);
  EXPECT_EQ(show_message_box(nullptr, "正文", "标题", MB_OK), IDCANCEL);
  set_message_box_seam(nullptr);
  // Caption, text and flags reach the seam as they were passed.
  EXPECT_EQ(boxes, (std::vector<std::string>{std::string("标题|正文|") +
                                             std::to_string(MB_OK)}));
}

}  // namespace

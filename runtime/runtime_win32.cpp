// Win32 run-time services: start and end, exit list, message handling, simulated keys, opening an address.
#include "runtime/runtime_win32.h"

#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <new>
#include <vector>

#include "runtime/allocation_may_fail.h"
#include "runtime/key_batch.h"
#include "runtime/run_directory.h"
#include "runtime/text.h"
#include "runtime/wide_text_win32.h"

namespace {

std::vector<void (*)()> exit_list;
message_pretranslator_function message_pretranslator = nullptr;
key_event_sink_function key_event_sink = nullptr;
url_opener_function url_opener = nullptr;
key_batch_sink_function batch_sink = nullptr;
held_key_reader_function held_reader = nullptr;

// A picture's allocation gives up that picture (allocation_may_fail.h);
// any other ends the program.
void out_of_memory() {
  if (allocation_failure_is_caught()) throw std::bad_alloc();
  runtime_error(runtime_error_out_of_memory);
}

bool key_held(std::uint8_t key) {
  return held_reader != nullptr ? held_reader(key) : (GetAsyncKeyState(key) & 0x8000) != 0;
}

UINT send_keys(const std::vector<key_stroke>& strokes) {
  std::vector<INPUT> inputs(strokes.size());
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = strokes[i].key;
    inputs[i].ki.dwFlags = (strokes[i].up ? KEYEVENTF_KEYUP : 0) |
                           (strokes[i].extended ? KEYEVENTF_EXTENDEDKEY : 0);
  }
  const UINT count = static_cast<UINT>(inputs.size());
  if (count == 0) return 0;
  if (batch_sink != nullptr) return batch_sink(inputs.data(), count);
  if (key_event_sink == nullptr) return SendInput(count, inputs.data(), sizeof(INPUT));
  for (const INPUT& input : inputs)
    key_event_sink(static_cast<BYTE>(input.ki.wVk), input.ki.dwFlags);
  return count;
}

}  // namespace

// GetModuleFileNameW truncates a longer path and then returns the buffer's
// size, so a result that fills the buffer means: grow and try again.
std::wstring module_file_path(std::size_t first_size) {
  std::vector<wchar_t> buffer(first_size < 2 ? 2 : first_size);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(),
                                      static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::wstring();
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// The current directory is a convenience only: every picture path is
// built from the run directory, so a folder too long to be made current
// costs nothing.
void runtime_init() {
  OleInitialize(nullptr);
  set_out_of_memory_handler();
  set_run_directory(directory_of_module_path(utf16_of(module_file_path())));
  SetCurrentDirectoryW(wide_of(run_directory()).c_str());
}

void set_out_of_memory_handler() { std::set_new_handler(out_of_memory); }

int runtime_end(int exit_code) {
  // Taken out first, so that a routine registering another does not upset
  // the walk, and a second end runs nothing twice.
  std::vector<void (*)()> routines;
  routines.swap(exit_list);
  for (void (*routine)() : routines) routine();
  OleUninitialize();
  return exit_code;
}

void register_exit_routine(void (*routine)()) {
  if (routine == nullptr) return;
  if (std::find(exit_list.begin(), exit_list.end(), routine) == exit_list.end())
    exit_list.push_back(routine);
}

void runtime_error(int number) {
  show_message_box(nullptr, runtime_error_text(number), runtime_error_caption, MB_ICONERROR | MB_OK);
  exit_list.clear();
  OleUninitialize();
  ExitProcess(0xFFFFFFFFu);
}

HWND window_handle(HWND window) {
  return window != nullptr && IsWindow(window) ? window : nullptr;
}

void set_message_pretranslator(message_pretranslator_function pretranslator) {
  message_pretranslator = pretranslator;
}

void handle_message(MSG& message) {
  if (message_pretranslator != nullptr && message_pretranslator(message))
    return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int run_message_loop() {
  MSG message = {};
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0)
    handle_message(message);
  // -1: the loop itself failed; there is no WM_QUIT code to pass on.
  return got == 0 ? static_cast<int>(message.wParam) : -1;
}

void process_events() {
  MSG message = {};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) &&
         message.message != WM_QUIT) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return;
    if (message.message == WM_QUIT) {
      // Taken by mistake: it belongs to the main loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    handle_message(message);
  }
}

void set_key_event_sink(key_event_sink_function sink) { key_event_sink = sink; }

void set_key_batch_sink(key_batch_sink_function sink) { batch_sink = sink; }
void set_held_key_reader(held_key_reader_function reader) { held_reader = reader; }

// A short count means the system refused the rest (a window of a higher
// integrity level in front, the desktop locked): no key may stay down.
bool press_keys(int key1, int key2, int key3) {
  const std::vector<key_stroke> batch = compose_key_batch({key1, key2, key3}, key_held);
  const UINT sent = send_keys(batch);
  if (sent >= batch.size()) return true;
  send_keys(ups_after_short_batch(batch, sent));
  return false;
}

void set_url_opener(url_opener_function opener) { url_opener = opener; }

void open_url(const std::string& address) {
  HWND owner = FindWindowExA(nullptr, nullptr, nullptr,
                             "Microsoft Internet Explorer");
  if (url_opener != nullptr)
    url_opener(owner, address);
  else
    ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

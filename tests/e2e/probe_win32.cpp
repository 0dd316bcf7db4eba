// Looks at the program's main window, at notepad and at the chat stand-in
// from outside, for the end-to-end scripts. Prints "name=value" lines in
// UTF-8 on stdout; exits 0 on success, 1 when the window is not there, 2 on
// a usage error.
//
//   probe main [seconds]        the main window's edit boxes and counter, and
//                               the ANSI code page the probe runs under (acp=)
//   probe set-edit N TEXT       puts TEXT into edit box N (1..5)
//   probe close-main            posts WM_CLOSE to the main window
//   probe notepad-text          notepad's text, lines ended by LF
//   probe notepad-clear         empties notepad
//   probe focus-notepad         brings notepad forward, caret in its text
//   probe focus-receiver        the same for the chat stand-in's input box
//   probe clipboard-set TEXT    puts TEXT on the clipboard as Unicode text
//   probe clipboard-picture, clipboard-text: see probe_clipboard_win32.cpp
//   probe clipboard-file FORMAT FILE [SKIP]
//                               puts FILE's bytes after SKIP as FORMAT (CF_DIB, PNG)
//   probe paste-and-enter       presses Ctrl+V, then Enter, in the foreground window
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/probe_clipboard_win32.h"
#include "tests/e2e/probe_text_win32.h"
#include "tests/e2e/probe_windows_win32.h"

namespace {

struct control_place {
  const char* name;
  int left, top;
  bool edit;
};

// Client positions of the controls the probe reports, as the window lays them out.
const control_place kPlaces[] = {
    {"edit1", 104, 24, true}, {"edit2", 103, 58, true}, {"edit3", 262, 24, true},
    {"edit4", 310, 24, true}, {"edit5", 262, 57, true}, {"label3", 206, 94, false},
    {"notice", 9, 138, false},  // the notice label, "" while there is none
};
constexpr int kPlaceCount = sizeof kPlaces / sizeof kPlaces[0];

struct probe_main_window {
  HWND window = nullptr;
  HWND controls[kPlaceCount] = {};
};

bool is_edit(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, "Edit") == 0;
}

struct child_search {
  HWND parent;
  probe_main_window* found;
};

BOOL CALLBACK note_child(HWND child, LPARAM search_address) {
  auto* search = reinterpret_cast<child_search*>(search_address);
  if (GetParent(child) != search->parent) return TRUE;
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, search->parent, reinterpret_cast<POINT*>(&rect), 2);
  for (int i = 0; i < kPlaceCount; ++i) {
    const control_place& place = kPlaces[i];
    if (rect.left == place.left && rect.top == place.top && is_edit(child) == place.edit)
      search->found->controls[i] = child;
  }
  return TRUE;
}

// A top-level window is the main window when every reported control sits at its place.
BOOL CALLBACK try_top_level(HWND window, LPARAM result_address) {
  if (!IsWindowVisible(window)) return TRUE;
  probe_main_window candidate;
  candidate.window = window;
  child_search search{window, &candidate};
  EnumChildWindows(window, note_child, reinterpret_cast<LPARAM>(&search));
  for (HWND control : candidate.controls)
    if (!control) return TRUE;
  *reinterpret_cast<probe_main_window*>(result_address) = candidate;
  return FALSE;
}

bool find_main(probe_main_window& main, double seconds) {
  DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
  for (;;) {
    main = probe_main_window{};
    EnumWindows(try_top_level, reinterpret_cast<LPARAM>(&main));
    if (main.window) return true;
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return false;
    Sleep(100);
  }
}

int report_main(double seconds) {
  probe_main_window main;
  if (!find_main(main, seconds)) {
    write_out("main=none\n");
    return 1;
  }
  std::string out = "main=found\nacp=" + std::to_string(GetACP()) +
                    "\ncaption=" + wide_to_utf8(window_text(main.window)) + "\n";
  for (int i = 0; i < kPlaceCount; ++i) {
    std::string name = kPlaces[i].name;
    if (kPlaces[i].edit)
      out += name + ".enabled=" + (IsWindowEnabled(main.controls[i]) ? "1" : "0") + "\n";
    out += name + ".text=" + wide_to_utf8(window_text(main.controls[i])) + "\n";
  }
  write_out(out);
  return 0;
}

int set_edit(const char* number, const char* text) {
  int index = std::atoi(number) - 1;
  if (index < 0 || index >= 5) return 2;
  probe_main_window main;
  if (!find_main(main, 5)) return 1;
  std::wstring wide = acp_to_wide(text);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(main.controls[index], WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(wide.c_str()), SMTO_ABORTIFHUNG, 3000, &ignored);
  return 0;
}

int close_main() {
  probe_main_window main;
  if (!find_main(main, 5)) return 1;
  PostMessageW(main.window, WM_CLOSE, 0, 0);
  return 0;
}

HWND find_notepad_edit(HWND* notepad) {
  *notepad = FindWindowW(L"Notepad", nullptr);
  return *notepad ? FindWindowExW(*notepad, nullptr, L"Edit", nullptr) : nullptr;
}

int notepad_text() {
  HWND notepad;
  HWND edit = find_notepad_edit(&notepad);
  if (!edit) return 1;
  write_out(wide_to_utf8(without_cr(window_text(edit))));
  return 0;
}

int notepad_clear() {
  HWND notepad;
  HWND edit = find_notepad_edit(&notepad);
  if (!edit) return 1;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG,
                      3000, &ignored);
  return 0;
}

// Foreground activation from another process; the caret goes to the end of the text.
int focus_edit(HWND top, HWND edit, const char* name) {
  if (!edit) return 1;
  SetForegroundWindow(top);
  DWORD thread = GetWindowThreadProcessId(top, nullptr);
  AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
  SetFocus(edit);
  AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1, SMTO_ABORTIFHUNG, 3000,
                      &ignored);
  Sleep(200);
  bool forward = GetForegroundWindow() == top;
  write_out(std::string(name) + ".foreground=" + (forward ? "1" : "0") + "\n");
  return forward ? 0 : 1;
}

int focus_notepad() {
  HWND notepad;
  HWND edit = find_notepad_edit(&notepad);
  return focus_edit(notepad, edit, "notepad");
}

// The chat stand-in (chat_receiver), its input box.
int focus_receiver() {
  HWND receiver = FindWindowW(L"qqsend_chat_receiver", nullptr);
  if (!receiver) receiver = FindWindowW(L"Chrome_WidgetWin_1", nullptr);  // its --web-engine form
  HWND edit = receiver ? FindWindowExW(receiver, nullptr, L"Edit", nullptr) : nullptr;
  return focus_edit(receiver, edit, "receiver");
}

// The bytes as the clipboard's only format; the command's exit code.
int put_only_format(UINT format, const void* data, size_t bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return 1;
  std::memcpy(GlobalLock(memory), data, bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return 1;
  }
  EmptyClipboard();
  bool stored = SetClipboardData(format, memory) != nullptr;
  if (!stored) GlobalFree(memory);
  CloseClipboard();
  return stored ? 0 : 1;
}

int clipboard_set(const char* text) {
  std::wstring wide = acp_to_wide(text);
  return put_only_format(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

// A file's bytes, from an offset on, as the clipboard's only format: "CF_DIB"
// or a registered format's name ("PNG").
int clipboard_file(const char* format_name, const char* path, const char* skip_text) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD size = GetFileSize(file, nullptr), skip = std::strtoul(skip_text, nullptr, 10), got = 0;
  std::string bytes(size, '\0');
  bool read = size != INVALID_FILE_SIZE && size > skip && ReadFile(file, &bytes[0], size, &got, nullptr) && got == size;
  CloseHandle(file);
  if (!read) return 1;
  UINT format = std::strcmp(format_name, "CF_DIB") == 0 ? CF_DIB : RegisterClipboardFormatA(format_name);
  return put_only_format(format, bytes.data() + skip, size - skip);
}

// Ctrl+V, then Enter, into the foreground window, as the program sends them.
int paste_and_enter() {
  const WORD keys[][2] = {{VK_CONTROL, 0}, {'V', 0}, {'V', KEYEVENTF_KEYUP},
                          {VK_CONTROL, KEYEVENTF_KEYUP}, {VK_RETURN, 0}, {VK_RETURN, KEYEVENTF_KEYUP}};
  for (const auto& key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key[0];
    input.ki.dwFlags = key[1];
    if (SendInput(1, &input, sizeof input) != 1) return 1;
    Sleep(50);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (int code = run_window_probe(argc, argv); code >= 0) return code;
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "main") return report_main(argc > 2 ? std::atof(argv[2]) : 0);
  if (command == "set-edit" && argc == 4) return set_edit(argv[2], argv[3]);
  if (command == "close-main") return close_main();
  if (command == "notepad-text") return notepad_text();
  if (command == "notepad-clear") return notepad_clear();
  if (command == "focus-notepad") return focus_notepad();
  if (command == "focus-receiver") return focus_receiver();
  if (command == "clipboard-set" && argc == 3) return clipboard_set(argv[2]);
  if (command == "paste-and-enter") return paste_and_enter();
  if (command == "clipboard-file" && (argc == 4 || argc == 5))
    return clipboard_file(argv[2], argv[3], argc == 5 ? argv[4] : "0");
  if (int result = probe_clipboard(command, argc > 2 ? std::atof(argv[2]) : 0); result >= 0)
    return result;
  write_out("usage: probe main [seconds] | set-edit N TEXT | close-main | notepad-text |"
            " notepad-clear | focus-notepad | focus-receiver | clipboard-set TEXT |"
            " clipboard-file FORMAT FILE [SKIP] | paste-and-enter\n");
  return 2;
}

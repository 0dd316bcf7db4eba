// More probe commands. Output lines are "name=value" in UTF-8.
//
//   probe window-text TITLE      the Edit text of the window whose caption
//                                contains TITLE (a notepad), lines ended by LF
//   probe focus-window TITLE     brings that window forward, caret at its end
//   probe focus-main             brings the program's own window forward
//   probe message-box [seconds]  the program's message box: caption and text
//   probe message-box-ok         presses the box's OK button
//   probe hold-key VK FILE       holds the hotkey VK (no modifiers) as another
//                                program would; writes FILE once it holds it
//                                and lets go when FILE is gone (2 min at most)
#include "tests/e2e/probe_windows_win32.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/probe_text_win32.h"

namespace {

const wchar_t program_class[] = L"QQSendMainWindow";

std::wstring caption_of(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

struct title_search {
  std::wstring part;
  HWND found;
};

BOOL CALLBACK try_title(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<title_search*>(search_address);
  if (!IsWindowVisible(window) || caption_of(window).find(search->part) == std::wstring::npos)
    return TRUE;
  search->found = window;
  return FALSE;
}

HWND window_titled(const char* part) {
  title_search search{acp_to_wide(part), nullptr};
  EnumWindows(try_title, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND edit_of(HWND window) { return window ? FindWindowExW(window, nullptr, L"Edit", nullptr) : nullptr; }

int report_window_text(const char* title) {
  HWND edit = edit_of(window_titled(title));
  if (!edit) return 1;
  write_out(wide_to_utf8(without_cr(window_text(edit))));
  return 0;
}

// Foreground activation from another process, the keyboard focus given
// through the window's own input queue.
int bring_forward(HWND window, HWND focus) {
  if (!window) return 1;
  SetForegroundWindow(window);
  DWORD thread = GetWindowThreadProcessId(window, nullptr);
  AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
  SetFocus(focus ? focus : window);
  AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
  DWORD_PTR ignored = 0;
  if (focus)
    SendMessageTimeoutW(focus, EM_SETSEL, static_cast<WPARAM>(-1), -1, SMTO_ABORTIFHUNG, 3000,
                        &ignored);
  Sleep(200);
  bool forward = GetForegroundWindow() == window;
  write_out(std::string("foreground=") + (forward ? "1" : "0") + "\n");
  return forward ? 0 : 1;
}

struct box_search {
  DWORD process;
  HWND found;
};

BOOL CALLBACK try_box(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<box_search*>(search_address);
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window) || lstrcmpW(name, L"#32770") != 0)
    return TRUE;
  search->found = window;
  return FALSE;
}

// A visible dialog of the process that made the program's window, even
// while that window is still hidden.
HWND find_box(double seconds) {
  DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
  for (;;) {
    HWND program = FindWindowW(program_class, nullptr);
    box_search search{0, nullptr};
    if (program && GetWindowThreadProcessId(program, &search.process))
      EnumWindows(try_box, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return nullptr;
    Sleep(100);
  }
}

int report_box(double seconds) {
  HWND box = find_box(seconds);
  if (!box) {
    write_out("box=none\n");
    return 1;
  }
  // A message box's text is its static control 0xFFFF.
  HWND text = GetDlgItem(box, 0xFFFF);
  write_out("box=found\nbox.caption=" + wide_to_utf8(caption_of(box)) + "\nbox.text=" +
            wide_to_utf8(text ? window_text(text) : L"") + "\n");
  return 0;
}

int press_box_ok() {
  HWND box = find_box(5);
  if (!box) return 1;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return 0;
}

int hold_key(const char* key, const char* file) {
  if (!RegisterHotKey(nullptr, 1, 0, static_cast<UINT>(std::atoi(key)))) return 1;
  HANDLE marker = CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (marker == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(marker);
  for (int i = 0; i < 1200 && GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
  UnregisterHotKey(nullptr, 1);
  return 0;
}

}  // namespace

int run_window_probe(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "window-text" && argc == 3) return report_window_text(argv[2]);
  if (command == "focus-window" && argc == 3) {
    HWND window = window_titled(argv[2]);
    return bring_forward(window, edit_of(window));
  }
  if (command == "focus-main") return bring_forward(FindWindowW(program_class, nullptr), nullptr);
  if (command == "message-box") return report_box(argc > 2 ? std::atof(argv[2]) : 0);
  if (command == "message-box-ok") return press_box_ok();
  if (command == "hold-key" && argc == 4) return hold_key(argv[2], argv[3]);
  return -1;
}

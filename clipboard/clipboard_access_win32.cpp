// Opening the clipboard, its bytes, the owner window and its renderer.
#include "clipboard/clipboard_access_win32.h"

#include <cstring>

#include "runtime/holders_win32.h"
#include "runtime/message_wait_win32.h"
#include "runtime/runtime_win32.h"

namespace {

clipboard_renderer renderer;
clipboard_read_listener read_listener = nullptr;
std::uint32_t last_offer = 0;
std::uint32_t rendered_offer = 0;
window_process_lookup process_lookup = nullptr;

// The reader hears of the request once it has been answered, so that one
// that got nothing is told so.
void render_for_reader(UINT format) {
  clipboard_read read;
  read.offer = rendered_offer;
  read.reader_process = clipboard_reader_process();
  read.delivered = renderer.render && renderer.render(format);
  tell_clipboard_read(read);
}

LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_RENDERFORMAT:
      render_for_reader(static_cast<UINT>(wparam));
      return 0;
    case WM_RENDERALLFORMATS:
      if (renderer.render_all) renderer.render_all();
      return 0;
    case WM_DESTROYCLIPBOARD:
      if (renderer.forget) renderer.forget();
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// Up to half a second: a held clipboard is released within milliseconds,
// and a send given up for it pastes nothing. The first tries come a
// millisecond apart: a chat still copying the last picture out releases
// the clipboard any moment, and the next send waits for just that.
constexpr int quick_attempts = 20;
constexpr DWORD quick_pause_ms = 1;
constexpr int open_attempts = quick_attempts + 48;
constexpr DWORD open_pause_ms = 10;

HWND owner = nullptr;

}  // namespace

void set_clipboard_renderer(const clipboard_renderer& given) { renderer = given; }
void set_clipboard_read_listener(clipboard_read_listener listener) { read_listener = listener; }
void tell_clipboard_read(const clipboard_read& read) {
  if (read_listener) read_listener(read);
}

std::uint32_t new_offer_serial() {
  last_offer = next_offer_serial();
  return last_offer;
}
std::uint32_t next_offer_serial() { return last_offer + 1 == 0 ? 1 : last_offer + 1; }
std::uint32_t current_offer_serial() { return rendered_offer; }
void set_current_offer_serial(std::uint32_t offer) { rendered_offer = offer; }

std::uint32_t clipboard_reader_process() { return window_process(GetOpenClipboardWindow()); }

std::uint32_t window_process(HWND window) {
  if (process_lookup) return process_lookup(window);
  DWORD process = 0;
  if (window) GetWindowThreadProcessId(window, &process);
  return process;
}
void set_window_process_lookup(window_process_lookup lookup) { process_lookup = lookup; }
bool own_offer_on_clipboard() { return owner && GetClipboardOwner() == owner; }

// Message-only: never shown, never in the way of any input. Destroyed at
// the program's end, so that formats it still offers are written first.
HWND clipboard_owner() {
  if (owner) return owner;
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = owner_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"qqsend_clipboard_owner";
  RegisterClassW(&window_class);
  owner = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                          nullptr, window_class.hInstance, nullptr);
  if (owner) register_exit_routine(release_clipboard_owner);
  return owner;
}

// The system sends WM_RENDERALLFORMATS to an owner destroyed while the
// clipboard holds its offer; a window left to the process's end gets no
// such call, and the offer is left empty.
void release_clipboard_owner() {
  if (owner) DestroyWindow(owner);
  owner = nullptr;
}

bool clipboard_retry_pause(int attempt) {
  if (attempt >= open_attempts) return false;
  if (attempt > 0) answer_sent_messages_for(attempt <= quick_attempts ? quick_pause_ms : open_pause_ms);
  return true;
}

clipboard_open::clipboard_open() {
  HWND window = clipboard_owner();
  for (int attempt = 0; !open && clipboard_retry_pause(attempt); ++attempt) open = OpenClipboard(window) != FALSE;
}

clipboard_open::~clipboard_open() {
  if (open) CloseClipboard();
}

bool set_clipboard_bytes(UINT format, const void* data, std::size_t size) {
  clipboard_memory memory(size ? size : 1);
  return memory.write([data, size](unsigned char* target) {
    if (size) std::memcpy(target, data, size);
  }) && memory.hand_to_clipboard(format);
}

bool get_clipboard_bytes(UINT format, std::vector<std::uint8_t>& bytes) {
  HANDLE data = GetClipboardData(format);
  if (!data) return false;
  std::size_t size = GlobalSize(data);
  const void* source = GlobalLock(data);
  if (!source) return false;
  const auto* first = static_cast<const std::uint8_t*>(source);
  bytes.assign(first, first + size);
  GlobalUnlock(data);
  return true;
}

void answer_sent_messages_for(DWORD milliseconds) {
  message_wait wait;
  wait.milliseconds = milliseconds;
  wait.answered = answered_messages::sent;
  wait_answering(wait);
}

UINT html_clipboard_format() {
  static UINT format = RegisterClipboardFormatA("HTML Format");
  return format;
}

UINT png_clipboard_format() {
  static UINT format = RegisterClipboardFormatA("PNG");
  return format;
}

// The probe's look at the clipboard, for the end-to-end scripts:
//   probe clipboard-picture [seconds]
//                             the formats in order, the CF_DIB's size and
//                             its top-left pixel, the HTML fragment; with
//                             seconds, waits that long at most for a CF_DIB
//                             first, so that one call sees the picture that
//                             came (exits 1 when none came)
//   probe clipboard-text      the Unicode text on the clipboard, in UTF-8
//   probe clipboard-watch SECONDS
//                             for SECONDS, reads every format of each new
//                             clipboard content at once, as a history tool
//                             does, with a window of its own (a reader of
//                             its own process); prints reads=N, the number
//                             of contents whose picture it read
//   probe clipboard-watch-marks SECONDS
//                             the same, as a tool that honours the marks:
//                             a content marked "ExcludeClipboardContent-
//                             FromMonitorProcessing" or "Clipboard Viewer
//                             Ignore" is left unread; also prints
//                             skipped=N
#include "tests/e2e/probe_clipboard_win32.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "clipboard/html_clipboard_format.h"
#include "tests/e2e/probe_text_win32.h"

namespace {

// The clipboard opened for the probe, retried while another process has it.
bool open_clipboard() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(20);
  }
  return false;
}

std::vector<unsigned char> format_bytes(UINT format) {
  std::vector<unsigned char> out;
  if (HANDLE data = GetClipboardData(format)) {
    const auto* first = static_cast<const unsigned char*>(GlobalLock(data));
    if (first) out.assign(first, first + GlobalSize(data));
    GlobalUnlock(data);
  }
  return out;
}

std::string format_name(UINT format) {
  char name[128] = {};
  if (GetClipboardFormatNameA(format, name, sizeof name) > 0) return name;
  return "#" + std::to_string(format);
}

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// Size and the top-left pixel as RRGGBB, for a bottom-up 24- or 32-bit DIB.
std::string dib_report(const std::vector<unsigned char>& dib) {
  if (dib.size() < 40) return "dib=none\n";
  std::int32_t width = static_cast<std::int32_t>(u32(dib, 4));
  std::int32_t height = static_cast<std::int32_t>(u32(dib, 8));
  unsigned bits = dib[14] | dib[15] << 8;
  std::string out = "dib.size=" + std::to_string(width) + "x" + std::to_string(height) +
                    "\ndib.bits=" + std::to_string(bits) + "\n";
  if ((bits != 24 && bits != 32) || width <= 0 || height <= 0) return out;
  std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t{3};
  std::size_t masks = u32(dib, 16) == 3 && u32(dib, 0) == 40 ? 12 : 0;
  std::size_t at = u32(dib, 0) + masks + stride * static_cast<std::size_t>(height - 1);
  if (at + 3 > dib.size()) return out;
  char pixel[16];
  std::snprintf(pixel, sizeof pixel, "%02X%02X%02X", dib[at + 2], dib[at + 1], dib[at]);
  return out + "dib.pixel=" + pixel + "\n";
}

bool wait_for_dib(double seconds) {
  DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
  while (!IsClipboardFormatAvailable(CF_DIB)) {
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) return false;
    Sleep(20);
  }
  return true;
}

int clipboard_picture(double wait_seconds) {
  if (wait_seconds > 0 && !wait_for_dib(wait_seconds)) {
    write_out("dib=none\n");
    return 1;
  }
  if (!open_clipboard()) return 1;
  std::string formats;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
    formats += (formats.empty() ? "" : ",") + format_name(f);
  std::string out = "formats=" + formats + "\n" + dib_report(format_bytes(CF_DIB));
  std::vector<unsigned char> html = format_bytes(RegisterClipboardFormatA("HTML Format"));
  auto fragment = html_format_fragment({reinterpret_cast<const char*>(html.data()), html.size()});
  out += "html.fragment=" + (fragment ? std::string(*fragment) : std::string()) + "\n";
  CloseClipboard();
  write_out(out);
  return 0;
}

int clipboard_text() {
  if (!open_clipboard()) return 1;
  std::vector<unsigned char> data = format_bytes(CF_UNICODETEXT);
  CloseClipboard();
  std::wstring wide(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
  write_out(wide_to_utf8(wide.substr(0, wide.find(L'\0'))));
  return 0;
}

// Polls the sequence number rather than listening: the reads must follow
// each change within milliseconds, whatever the system's listener support.
int clipboard_watch(double seconds, bool honour_marks) {
  HWND window = CreateWindowExW(0, L"STATIC", L"probe clipboard watch", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, nullptr, nullptr);
  if (!window) return 1;
  const UINT formats[] = {RegisterClipboardFormatA("HTML Format"), RegisterClipboardFormatA("PNG"),
                          CF_DIBV5, CF_DIB};
  DWORD deadline = GetTickCount() + static_cast<DWORD>(seconds * 1000);
  const UINT marks[] = {RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing"),
                        RegisterClipboardFormatA("Clipboard Viewer Ignore")};
  DWORD seen = GetClipboardSequenceNumber();
  int reads = 0, skipped = 0;
  while (static_cast<LONG>(GetTickCount() - deadline) < 0) {
    DWORD now = GetClipboardSequenceNumber();
    if (now != seen && OpenClipboard(window)) {
      seen = now;
      bool marked = false;
      for (UINT mark : marks) marked = marked || IsClipboardFormatAvailable(mark);
      if (honour_marks && marked) {
        CloseClipboard();
        ++skipped;
        continue;
      }
      bool picture = false;
      for (UINT format : formats) picture = !format_bytes(format).empty() || picture;
      CloseClipboard();
      if (picture) ++reads;
    }
    Sleep(2);
  }
  DestroyWindow(window);
  write_out("reads=" + std::to_string(reads) + "\n");
  if (honour_marks) write_out("skipped=" + std::to_string(skipped) + "\n");
  return 0;
}

}  // namespace

int probe_clipboard(const std::string& command, double seconds) {
  if (command == "clipboard-picture") return clipboard_picture(seconds);
  if (command == "clipboard-text") return clipboard_text();
  if (command == "clipboard-watch") return clipboard_watch(seconds, false);
  if (command == "clipboard-watch-marks") return clipboard_watch(seconds, true);
  return -1;
}

/*
 * Gives the probe its text helpers: bytes written unchanged to stdout, another window's text read
 * through messages that give up after three seconds, and CRs stripped.
 */
#include "tests/e2e/probe_text_win32.h"

void write_out(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
            &written, nullptr);
}

std::wstring window_text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 3000, &length))
    return L"<no answer>";
  // The extra unit holds the null WM_GETTEXT writes. If this second send fails, copied stays 0 and
  // the result is empty.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]),
                      SMTO_ABORTIFHUNG, 3000, &copied);
  text.resize(copied);
  return text;
}

std::wstring without_cr(const std::wstring& text) {
  std::wstring lines;
  for (wchar_t c : text)
    if (c != L'\r') lines += c;
  return lines;
}

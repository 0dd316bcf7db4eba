#pragma once
// Text in and out of the probe: its output is UTF-8 on stdout, its
// arguments come in the ANSI code page, other windows' text is UTF-16.
#include <windows.h>

#include <string>

// Writes the bytes as they are (no text-mode translation of line ends).
void write_out(const std::string& text);
std::string to_utf8(const std::wstring& text);
std::wstring from_acp(const char* text);
// WM_GETTEXT through the owning process's dispatch (GetWindowText would only
// read the caption the system keeps, not an edit box's content).
std::wstring window_text(HWND window);
// The text with its CRs dropped: lines ended by LF, as the scripts compare them.
std::wstring without_cr(const std::wstring& text);

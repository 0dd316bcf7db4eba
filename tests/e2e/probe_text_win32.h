#pragma once
// Text in and out of the probe: its output is UTF-8 on stdout, its
// arguments come in the ANSI code page (acp_to_wide), other windows' text
// is UTF-16 (wide_to_utf8).
#include <windows.h>

#include <string>

#include "runtime/wide_text_win32.h"

// Writes the bytes as they are (no text-mode translation of line ends).
void write_out(const std::string& text);
// WM_GETTEXT through the owning process's dispatch (GetWindowText would only
// read the caption the system keeps, not an edit box's content).
std::wstring window_text(HWND window);
// The text with its CRs dropped: lines ended by LF, as the scripts compare them.
std::wstring without_cr(const std::wstring& text);

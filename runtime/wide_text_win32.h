#pragma once
// The program's own texts are GBK bytes; they are shown through the wide
// functions, converted from code page 936 explicitly, so that they read
// right whatever the system's ANSI code page is.
#include <windows.h>

#include <string>

std::wstring gbk_to_wide(const std::string& text);
// Characters that GBK lacks become "?".
std::string wide_to_gbk(const std::wstring& text);
// What the system's ANSI code page makes of text (edit boxes, paths).
std::wstring acp_to_wide(const std::string& text);
std::string wide_to_acp(const std::wstring& text);
// UTF-8, as the clipboard's HTML and the test tools' output carry it.
std::string wide_to_utf8(const std::wstring& text);
std::wstring utf8_to_wide(const std::string& text);
// Paths are UTF-16 throughout: std::wstring here, std::u16string in the
// portable code that builds them; the same units either way.
std::wstring wide_of(const std::u16string& text);
std::u16string utf16_of(const std::wstring& text);

// MessageBoxW with the texts converted from code page 936. Tests may put a
// stand-in in place of the box, so that nobody has to close it.
using message_box_function = int (*)(HWND owner, const std::string& text,
                               const std::string& caption, UINT flags);
void set_message_box_seam(message_box_function seam);  // nullptr: MessageBoxW
int show_message_box(HWND owner, const std::string& text,
                     const std::string& caption, UINT flags);

#pragma once
// The main window, its controls, and the control operations the other
// parts of the program call.
#include <windows.h>

#include <string>

extern HWND main_window;
extern HWND 编辑框1, 编辑框2, 编辑框3, 编辑框4, 编辑框5;
extern HWND 标签1, 标签2, 标签3;
extern HWND 透明标签1, 透明标签2, 透明标签3, 透明标签4, 透明标签5, 透明标签6;
extern HWND 图片框1;

// The caption of the main window, or the text of a label (repainted) or of a
// transparent label (with the redraw of what lies beneath it).
void set_text(HWND control, const std::string& text);
// The edit box's content as the program's text (GBK): for the numbers.
// Read wide, so that it does not depend on the system's code page.
std::string get_text(HWND control);
// The edit box's content exactly as typed, any character: for what goes
// into a path.
std::wstring get_wide_text(HWND control);
// true disables the edit box, false enables it.
void set_disabled(HWND control, bool disabled);

#pragma once
// The notice label: the send run's notice inside the main window, whole,
// in as many lines of the label's width as it needs.
#include <windows.h>

#include <string>
#include <vector>

// The window procedure of its class (notice_label_class, window_parts_win32.h).
LRESULT CALLBACK notice_label_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The lines the label draws notice in, measured in the font selected
// into dc, for a label width pixels wide.
std::vector<std::u16string> notice_label_lines(HDC dc, const std::u16string& notice, int width);

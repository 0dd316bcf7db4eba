#pragma once
// The window's caption and taskbar button flash for the user's eye until
// the window comes to the front, or until the flash is stopped.
#include <windows.h>

// Tests stand in for FlashWindowEx.
using window_flasher_function = BOOL(WINAPI*)(PFLASHWINFO flash);
void set_window_flasher(window_flasher_function flasher);  // nullptr: FlashWindowEx

void flash_until_active(HWND window);
// Ends a flash that flash_until_active started on window; nothing else.
void stop_flashing(HWND window);

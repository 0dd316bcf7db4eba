#pragma once
// One press of a held hotkey, where the system repeats it. MOD_NOREPEAT
// asks the system for one WM_HOTKEY per press; Windows Vista and Wine
// ignore it and send one per keyboard repeat while the key is held.
#include <windows.h>

// True when this WM_HOTKEY of virtual_key is the keyboard repeating a key
// held since a press that was let through. After such a press a timer of
// window watches the key until it is let go; a hotkey message that never
// finds the key down (posted by a program) is never a repeat.
bool is_held_key_repeat(HWND window, UINT virtual_key);

// Forgets the held keys and stops the timer; for the program's end.
void release_held_keys();

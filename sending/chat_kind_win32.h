#pragma once
// What kind of chat the run's target is, read once when the run takes it:
// a web-engine chat gets each picture as its file alone.
#include <windows.h>

// The classes of the chat's top-level window and of the window with the
// keyboard focus in its thread, judged by is_web_engine_chat. False for no
// window.
bool is_web_engine_window(HWND chat);

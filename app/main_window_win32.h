#pragma once
// Building the main window, its events, and the keys it handles before the
// focused control sees them.
#include <windows.h>

// Events of the main window. Start-up attaches the handlers, so that the
// window itself knows nothing of what they do.
using window_created_handler = void (*)();
// x, y in the label's client coordinates; keys: 1 Ctrl, 2 Shift, 4 Alt.
using label_press_handler = void (*)(int x, int y, int keys);
extern window_created_handler window_created_event;
extern label_press_handler contact_press_event;
// The taskbar's registered "TaskbarButtonCreated" message reached the window.
extern window_created_handler taskbar_button_created_event;
// That message's number, registered once for the program.
UINT taskbar_button_created_message();

// Builds the window and its controls hidden, raises the created event, then
// shows and activates the window. false when the window cannot be created.
bool build_main_window();

// Tab and Shift+Tab through the edit boxes, Esc closes the window; a
// message_pretranslator_function for set_message_pretranslator.
bool pretranslate_window_keys(MSG& message);

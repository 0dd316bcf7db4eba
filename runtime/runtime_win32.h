#pragma once
// Win32 run-time services: start and end, exit list, run-time error,
// message handling shared by the main loop and process_events, simulated
// keys and opening an address.
#include <windows.h>

#include <string>

#include "runtime/runtime_error_text.h"

// The program file's path in UTF-16, whatever its length: the buffer
// starts at first_size characters and grows until the path fits.
std::wstring module_file_path(std::size_t first_size = MAX_PATH);
// OLE on this thread, the out-of-memory handler, the run directory, which
// becomes the current directory.
void runtime_init();
// A failed allocation ends the program with the run-time error, unless an
// allocation_may_fail scope on its thread catches it (runtime_init sets it).
void set_out_of_memory_handler();
// The normal end: runs the exit list in order of registration, then
// OleUninitialize. Returns exit_code.
int runtime_end(int exit_code);
// Appends routine to the exit list unless it is there already.
void register_exit_routine(void (*routine)());
// Shows the error box (its numbers and texts: runtime/runtime_error_text.h), discards the exit list, OleUninitialize, exit code -1.
[[noreturn]] void runtime_error(int number);
// The window's handle, or 0 while the window does not exist.
HWND window_handle(HWND window);

// Keys the main window handles before the focused control sees them. The
// pre-translator returns true when it has handled the message itself.
using message_pretranslator_function = bool (*)(MSG& message);
void set_message_pretranslator(message_pretranslator_function pretranslator);
// Pre-translation, TranslateMessage, DispatchMessageW: the one way a
// message is handled, by the main loop and by process_events alike. The
// messages are taken wide, so that a character typed into an edit box
// arrives as itself, not as what the ANSI code page makes of it.
void handle_message(MSG& message);
// Runs until WM_QUIT; returns its wParam.
int run_message_loop();
// Handles every queued message until the queue is empty; WM_QUIT stays queued.
void process_events();

// Every synthetic key event passes through one sink; tests may record them.
using key_event_sink_function = void (*)(BYTE key, DWORD flags);
void set_key_event_sink(key_event_sink_function sink);  // nullptr: SendInput
// Tests may stand in for SendInput itself: the sink sees each whole batch
// and answers how many of its events went in. It wins over the event sink.
using key_batch_sink_function = UINT (*)(const INPUT* inputs, UINT count);
void set_key_batch_sink(key_batch_sink_function sink);
// Whether the user holds a key down now; tests may stand in for it.
using held_key_reader_function = bool (*)(BYTE key);
void set_held_key_reader(held_key_reader_function reader);  // nullptr: GetAsyncKeyState
// One SendInput call (runtime/key_batch.h): the held modifiers up, downs of
// key1, key2, key3, then ups in the same order, the held modifiers down
// again; zero keys skipped. True when every event went in; else the keys
// the call left down are released and false comes back.
bool press_keys(int key1, int key2 = 0, int key3 = 0);

// ShellExecuteA "open", owned by a window titled "Microsoft Internet Explorer"
// when there is one. Tests may replace the opener.
using url_opener_function = void (*)(HWND owner, const std::string& address);
void set_url_opener(url_opener_function opener);  // nullptr: ShellExecuteA
void open_url(const std::string& address);

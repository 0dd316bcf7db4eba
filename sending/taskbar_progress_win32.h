#pragma once
// A run's progress on the program's taskbar button: sends done out of the
// count while it runs; once it has ended, nothing, or the error state
// where it stopped by itself, until the next run. The taskbar is asked
// only after it announced the button with "TaskbarButtonCreated".
#include <windows.h>
#include <shobjidl.h>

#include <cstdint>

// Tests stand in for CoCreateInstance(CLSID_TaskbarList); the maker hands
// over one reference.
using taskbar_list_maker_function = HRESULT (*)(ITaskbarList3** list);
void set_taskbar_list_maker(taskbar_list_maker_function maker);  // nullptr: CoCreateInstance

// Lets the taskbar's "TaskbarButtonCreated" message (its number given)
// through to window when this program runs elevated and the taskbar does not.
void allow_taskbar_button_message(HWND window, UINT message);
// On that message: (again) takes the taskbar list for window.
void on_taskbar_button_created(HWND window);

// Only on the window the list was taken for.
void show_run_progress(HWND window, std::int64_t done, std::int64_t count);
void clear_run_progress(HWND window);
// The bar at done out of count, in the error state (red).
void show_run_stopped(HWND window, std::int64_t done, std::int64_t count);
// Exit routine share: lets the taskbar list go before OLE ends.
void release_taskbar_list();

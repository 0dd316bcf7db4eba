#pragma once
// Waiting on the GUI thread while its messages keep being handled.
#include <windows.h>

#include <cstdint>

// Waits amount units (0 ms, 1 s, 2 min, 3 h; another code counts as ms),
// handling messages meanwhile through process_events. A negative amount
// returns at once. A pending WM_QUIT ends the wait early and stays queued.
// Always true.
bool wait_responsive(std::int32_t amount, std::int32_t unit);

// Tests may make the timer fail, and the bench choose its kind: the maker
// stands in for make_wait_timer.
using timer_maker_function = HANDLE (*)();
void set_timer_maker(timer_maker_function maker);  // nullptr: make_wait_timer

// CreateWaitableTimerExW, looked up at run time: Windows 7 lacks the
// high-resolution flag, which Windows 10 1803 brought.
using timer_creator_ex_function = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);
timer_creator_ex_function system_timer_creator_ex();  // nullptr when kernel32 lacks it
// A high-resolution timer made through create_ex; nullptr when there is no
// create_ex or it refuses the flag.
HANDLE make_high_resolution_timer(timer_creator_ex_function create_ex);
HANDLE make_plain_timer();
// The high-resolution timer where create_ex makes one, else the plain one.
HANDLE make_wait_timer(timer_creator_ex_function create_ex = system_timer_creator_ex());

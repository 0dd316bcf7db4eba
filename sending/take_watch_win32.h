#pragma once
// The take on Windows: a reader's request for a format of the program's own
// copy, heard through the clipboard owner, and the wait for it, which
// answers every message meanwhile.
#include <windows.h>

#include <cstdint>

#include "sending/take_wait.h"

// Milliseconds on the performance counter.
std::int64_t take_clock_ms();

// From now on a request for an offered format counts as the take when the
// reader is the chat's (read_is_take); chat is its top-level window. Each
// send's paste arms the watch anew; the run's end stops it.
void watch_for_take(HWND chat);
bool picture_taken();
void stop_watching_take();

// wait_for_take on the clock above, while handling every message: F6, the
// close box and a reader's request are answered at once. stop_asked and
// must_end are asked after every message and at least every 50 ms; a
// pending WM_QUIT ends the wait too.
take_outcome wait_for_take_answering(std::int64_t pasted_at, std::int64_t interval_ms,
                                     bool (*stop_asked)(), bool (*must_end)());

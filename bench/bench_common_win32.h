#pragma once
// What the benchmarks share: a millisecond clock, a key sink that records
// the send run's presses, figures of a series of times, and the hidden main
// window whose controls the send run reads and writes.
#include <windows.h>

#include <vector>

// The clock, the run-time services, the HTML document stand-in registered
// under cookie and the recording key sink; false (with a line printed)
// when the stand-in could not be registered.
bool bench_begin(DWORD* cookie);
// Revokes the stand-in and ends the run-time services; main's exit code.
int bench_end(DWORD cookie);

double now_ms();

// When each send's Enter came up, and how many pastes were pressed.
extern std::vector<double> enter_times;
extern int pastes;
void clear_recording();
// Called after each recorded key event, e.g. to tell a reader of a paste.
using key_observer_function = void (*)(BYTE key, bool up);
void set_key_observer(key_observer_function observer);  // nullptr: none
// The times between successive Enters, less the interval.
std::vector<double> send_times_beyond(double interval);

struct figures {
  double mean, median, p95, max;
};
figures figures_of(std::vector<double> values);
// One line: what, count, mean, median, p95 and max in ms.
void print_figures(const char* what, const std::vector<double>& values);

// The hidden main window with its five edit boxes (send count, interval 0,
// pictures 1..15, extension) and the counter label.
void make_bench_window(const char* count, const char* extension);

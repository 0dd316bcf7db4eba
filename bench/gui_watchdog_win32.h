#pragma once
// Watches the bench's GUI thread from a thread of its own: every 2 ms it
// sends WM_NULL to a window of the GUI thread and times the answer, which
// comes only when the GUI thread pumps messages; the longest answer is the
// longest stretch without pumping (to within the 2 ms). Another thread
// samples the process's private bytes every 10 ms, for their peak.

struct memory_now_figures {
  double private_mb, working_set_mb, peak_working_set_mb;
};
// GetProcessMemoryInfo of this process, in MB (2^20 bytes).
memory_now_figures memory_now();

struct watchdog_figures {
  double longest_gap_ms;   // while measuring was on
  double peak_private_mb;  // sampled, over the watchdog's whole life
};
// On the GUI thread: the probe window and the two threads.
bool watchdog_start();
// Gaps count only while on (the send run), not while the bench idles.
void watchdog_measure(bool on);
// Ends the threads and the probe window.
watchdog_figures watchdog_stop();

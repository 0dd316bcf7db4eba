#include "bench/gui_watchdog_win32.h"

#include <windows.h>
#include <psapi.h>

#include "bench/bench_common_win32.h"

namespace {

HWND probe = nullptr;
HANDLE thread = nullptr, sampler = nullptr;
volatile LONG quit = 0;
volatile LONG measuring = 0;
double longest_gap = 0;
double peak_private = 0;

DWORD WINAPI watch(void*) {
  while (!quit) {
    double start = now_ms();
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(probe, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &answer);
    double gap = now_ms() - start;
    if (measuring && gap > longest_gap) longest_gap = gap;
    Sleep(2);
  }
  return 0;
}

// Apart from the watching thread, which waits as long as the GUI thread is
// busy: that is when memory peaks.
DWORD WINAPI sample(void*) {
  while (!quit) {
    double private_mb = memory_now().private_mb;
    if (private_mb > peak_private) peak_private = private_mb;
    Sleep(10);
  }
  return 0;
}

}  // namespace

memory_now_figures memory_now() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  const double mb = 1024.0 * 1024.0;
  // Windows gives both; Wine fills only the page-file figure (RssAnon + VmSwap).
  SIZE_T private_bytes = counters.PrivateUsage > counters.PagefileUsage ? counters.PrivateUsage
                                                                        : counters.PagefileUsage;
  return {private_bytes / mb, counters.WorkingSetSize / mb, counters.PeakWorkingSetSize / mb};
}

bool watchdog_start() {
  probe = CreateWindowExW(0, L"STATIC", L"watchdog probe", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  if (!probe) return false;
  quit = 0;
  thread = CreateThread(nullptr, 0, watch, nullptr, 0, nullptr);
  sampler = CreateThread(nullptr, 0, sample, nullptr, 0, nullptr);
  return thread && sampler;
}

void watchdog_measure(bool on) {
  InterlockedExchange(&measuring, on ? 1 : 0);
  if (on) longest_gap = 0;
}

// The thread may be inside a send to the probe: the GUI thread pumps until
// it has ended.
watchdog_figures watchdog_stop() {
  InterlockedExchange(&quit, 1);
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  WaitForSingleObject(sampler, INFINITE);
  CloseHandle(thread);
  CloseHandle(sampler);
  DestroyWindow(probe);
  return {longest_gap, peak_private};
}

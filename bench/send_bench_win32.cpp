// Measures the send run and the responsive wait and prints a table:
//   - the time of one send beyond its interval (interval 0 and 20 ms),
//   - the measured length of requested waits of 1, 5, 20 and 50 ms, on the
//     plain waitable timer and on the high-resolution one where it exists,
//   - the CPU time the process uses during a 5-second wait.
// The HTML document class is the in-process stand-in, the window is hidden,
// and the key presses go to a recording sink, so nothing is really typed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/controls_win32.h"
#include "bench/bench_common_win32.h"
#include "runtime/run_directory.h"
#include "runtime/wide_text_win32.h"
#include "runtime/runtime_win32.h"
#include "sending/responsive_wait_win32.h"
#include "sending/send_run_win32.h"
#include "sending/target_window_guard_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

// The send run types only into the window in front: a hidden stand-in chat.
HWND chat = nullptr;
HWND chat_in_front() { return chat; }

// A hidden window with the controls the send run reads and writes.
void make_hidden_window() {
  chat = CreateWindowExA(0, "STATIC", "chat", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  set_foreground_lookup(chat_in_front);
  make_bench_window("0", ".jpg");
}

std::wstring picture_path(int n) {
  return wide_of(run_directory()) + L"\\" + std::to_wstring(n) + L".jpg";
}

void make_pictures() {
  for (int n = 1; n <= 15; ++n) {
    HANDLE file = CreateFileW(picture_path(n).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, "picture", 7, &written, nullptr);
    CloseHandle(file);
  }
}

void remove_pictures() {
  for (int n = 1; n <= 15; ++n) DeleteFileW(picture_path(n).c_str());
}

// One run of sends; each send's time is from the previous Enter to its own.
void bench_sends(int interval, int sends) {
  SetWindowTextA(编辑框1, std::to_string(sends + 1).c_str());
  SetWindowTextA(编辑框2, std::to_string(interval).c_str());
  clear_recording();
  standin_reset();
  standin.copy_puts_picture_name = true;
  start_sending();
  std::vector<double> beyond = send_times_beyond(interval);
  figures f = figures_of(beyond);
  std::printf("send beyond interval %2d ms  %5zu sends %5d pasted  mean %7.3f  median %7.3f"
              "  p95 %7.3f  max %8.3f ms\n",
              interval, beyond.size(), pastes, f.mean, f.median, f.p95, f.max);
}

HANDLE high_resolution_timer() { return make_high_resolution_timer(system_timer_creator_ex()); }

void bench_wait(const char* kind, int requested, int repeats) {
  std::vector<double> measured;
  for (int i = 0; i < repeats; ++i) {
    double start = now_ms();
    wait_responsive(requested, 0);
    measured.push_back(now_ms() - start);
  }
  figures f = figures_of(measured);
  std::printf("wait(%2d ms) %-16s %5d waits              mean %7.3f  median %7.3f"
              "  p95 %7.3f  max %8.3f ms\n",
              requested, kind, repeats, f.mean, f.median, f.p95, f.max);
}

void bench_waits(const char* kind, timer_maker_function maker) {
  HANDLE probe = maker();
  if (!probe) {
    std::printf("wait        %-16s not available on this system\n", kind);
    return;
  }
  CloseHandle(probe);
  set_timer_maker(maker);
  for (int requested : {1, 5, 20, 50}) bench_wait(kind, requested, 5000 / (requested + 5));
  set_timer_maker(nullptr);
}

double cpu_ms() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

// A busy loop of known length shows that the CPU figure below can see work.
void bench_busy_cpu() {
  double wall = now_ms(), cpu = cpu_ms();
  while (now_ms() - wall < 200) {
  }
  wall = now_ms() - wall;
  cpu = cpu_ms() - cpu;
  std::printf("CPU while spinning 200 ms    wall %8.1f ms  CPU %7.1f ms  (%.2f %% of one core)\n",
              wall, cpu, 100.0 * cpu / wall);
}

void bench_idle_cpu() {
  double wall = now_ms(), cpu = cpu_ms();
  wait_responsive(5000, 0);
  wall = now_ms() - wall;
  cpu = cpu_ms() - cpu;
  std::printf("CPU during a 5 s wait        wall %8.1f ms  CPU %7.1f ms  (%.2f %% of one core)\n",
              wall, cpu, 100.0 * cpu / wall);
}

}  // namespace

int main() {
  DWORD cookie = 0;
  if (!bench_begin(&cookie)) return 1;
  make_hidden_window();
  make_pictures();

  std::printf("%s\n", "measure                      count                  figures");
  bench_sends(0, 1000);
  bench_sends(20, 1000);
  bench_waits("plain timer", make_plain_timer);
  bench_waits("high-resolution", high_resolution_timer);
  bench_busy_cpu();
  bench_idle_cpu();

  remove_pictures();
  DestroyWindow(main_window);
  DestroyWindow(chat);
  return bench_end(cookie);
}

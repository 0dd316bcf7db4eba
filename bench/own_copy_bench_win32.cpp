// Measures the program's own clipboard copy and prints figures:
//   - one copy of a 640 x 480 JPEG and PNG, cold (decoded first) and warm
//     (from the cache), and what a paste's reading of the picture formats
//     then costs (they are written when asked for),
//   - a run of 1,000 sends at interval 0 with the HTML document class
//     unavailable, so that every send is the program's own copy: the time
//     of each send beyond its interval, and the run's whole time.
// The window is hidden and the key presses go to a recording sink.
#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/controls_win32.h"
#include "runtime/run_directory.h"
#include "runtime/runtime_win32.h"
#include "sending/own_clipboard_copy_win32.h"
#include "sending/picture_decoder_win32.h"
#include "sending/send_run_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

double ticks_per_ms = 1;

double now_ms() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / ticks_per_ms;
}

std::vector<double> enter_times;
int pastes = 0;

void record_key(BYTE key, DWORD flags) {
  bool up = (flags & KEYEVENTF_KEYUP) != 0;
  if (key == VK_RETURN && up) enter_times.push_back(now_ms());
  if (key == 'V' && !up) ++pastes;
}

void print_figures(const char* what, std::vector<double> values) {
  if (values.empty()) {
    std::printf("%-34s no figures\n", what);
    return;
  }
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  std::printf("%-34s %5zu  mean %8.3f  median %8.3f  p95 %8.3f  max %8.3f ms\n", what,
              values.size(), sum / values.size(), values[values.size() / 2],
              values[values.size() * 95 / 100], values.back());
}

// A 640 x 480 picture with some detail, so that the encoders have work.
bgra_picture test_picture(int seed) {
  bgra_picture picture{640, 480, std::vector<std::uint8_t>(640 * 480 * 4)};
  for (std::uint32_t y = 0; y < 480; ++y)
    for (std::uint32_t x = 0; x < 640; ++x) {
      std::uint8_t* p = &picture.pixels[(y * 640 + x) * 4];
      p[0] = static_cast<std::uint8_t>(x + seed * 17);
      p[1] = static_cast<std::uint8_t>(y * 2 + (x ^ y) % 7);
      p[2] = static_cast<std::uint8_t>((x * y) >> 8);
      p[3] = 255;
    }
  return picture;
}

std::string picture_path(int n, const char* extension) {
  return run_directory() + "\\" + std::to_string(n) + extension;
}

void write_picture(const std::string& path, const bgra_picture& picture, const GUID& container) {
  std::vector<std::uint8_t> bytes;
  encode_picture(picture, container, bytes);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void bench_copies(const char* kind, const std::string& path) {
  std::vector<double> cold, warm;
  for (int i = 0; i < 20; ++i) {
    cache_clear(program_picture_cache);
    double start = now_ms();
    if (copy_picture_ourselves(path) != send_skip::none) std::printf("%s: copy failed\n", kind);
    cold.push_back(now_ms() - start);
  }
  for (int i = 0; i < 500; ++i) {
    double start = now_ms();
    copy_picture_ourselves(path);
    warm.push_back(now_ms() - start);
  }
  // What a paste costs the program: the reader asks for the formats, and
  // the hidden clipboard window writes them.
  std::vector<double> rendered;
  for (int i = 0; i < 100; ++i) {
    copy_picture_ourselves(path);
    double start = now_ms();
    if (OpenClipboard(nullptr)) {
      for (UINT format : {RegisterClipboardFormatA("PNG"), UINT{CF_DIBV5}, UINT{CF_DIB}})
        GetClipboardData(format);
      CloseClipboard();
    }
    rendered.push_back(now_ms() - start);
  }
  print_figures((std::string("own copy 640x480 ") + kind + " cold").c_str(), cold);
  print_figures((std::string("own copy 640x480 ") + kind + " warm").c_str(), warm);
  print_figures((std::string("  a paste reads PNG, DIBV5, DIB")).c_str(), rendered);
}

HWND make_edit(HWND parent, const char* text) {
  return CreateWindowExA(0, "EDIT", text, WS_CHILD | ES_AUTOHSCROLL, 0, 0, 80, 24, parent,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

void make_hidden_window(const char* extension) {
  main_window = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPED, 0, 0, 380, 236, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  编辑框1 = make_edit(main_window, "1000");
  编辑框2 = make_edit(main_window, "0");
  编辑框3 = make_edit(main_window, "1");
  编辑框4 = make_edit(main_window, "15");
  编辑框5 = make_edit(main_window, extension);
  标签3 = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 146, 32, main_window, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
}

// 1,000 sends of 15 JPEGs, each decoded at its first send.
void bench_run() {
  cache_clear(program_picture_cache);
  make_hidden_window(".jpg");
  enter_times.clear();
  pastes = 0;
  standin_reset();
  standin.refuse_creation = true;
  double start = now_ms();
  start_sending();
  double whole = now_ms() - start;
  std::vector<double> beyond;
  for (std::size_t i = 1; i < enter_times.size(); ++i) beyond.push_back(enter_times[i] - enter_times[i - 1]);
  print_figures("send beyond interval 0, own copy", beyond);
  std::printf("run of 1000 sends at interval 0       %5d pasted  first to last Enter %9.1f ms"
              "  whole run %9.1f ms\n",
              pastes, enter_times.empty() ? 0.0 : enter_times.back() - enter_times.front(), whole);
  DestroyWindow(main_window);
}

}  // namespace

int main() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  ticks_per_ms = static_cast<double>(frequency.QuadPart) / 1000.0;

  runtime_init();
  DWORD cookie = 0;
  if (FAILED(register_standin_class(&cookie))) {
    std::printf("bench: the HTML document stand-in could not be registered\n");
    return 1;
  }
  set_key_event_sink(record_key);
  for (int n = 1; n <= 15; ++n) {
    write_picture(picture_path(n, ".jpg"), test_picture(n), GUID_ContainerFormatJpeg);
    write_picture(picture_path(n, ".png"), test_picture(n), GUID_ContainerFormatPng);
  }

  bench_copies("JPEG", picture_path(1, ".jpg"));
  bench_copies("PNG", picture_path(1, ".png"));
  bench_run();

  for (int n = 1; n <= 15; ++n) {
    DeleteFileA(picture_path(n, ".jpg").c_str());
    DeleteFileA(picture_path(n, ".png").c_str());
  }
  CoRevokeClassObject(cookie);
  return runtime_end(0);
}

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

#include <cstdio>
#include <string>
#include <vector>

#include "app/controls_win32.h"
#include "bench/bench_common_win32.h"
#include "runtime/run_directory.h"
#include "runtime/wide_text_win32.h"
#include "runtime/runtime_win32.h"
#include "runtime/wide_text_win32.h"
#include "clipboard/own_clipboard_copy_win32.h"
#include "tests/support/wic_encoder_win32.h"
#include "sending/send_run_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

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

std::wstring picture_path(int n, const wchar_t* extension) {
  return wide_of(run_directory()) + L"\\" + std::to_wstring(n) + extension;
}

void write_picture(const std::wstring& path, const bgra_picture& picture, const GUID& container) {
  std::vector<std::uint8_t> bytes;
  encode_picture(picture, container, bytes);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void bench_copies(const char* kind, const std::wstring& path) {
  std::vector<double> cold, warm;
  for (int i = 0; i < 20; ++i) {
    clear_picture_cache();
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

// 1,000 sends of 15 JPEGs, each decoded at its first send.
void bench_run() {
  clear_picture_cache();
  make_bench_window("1000", ".jpg");
  clear_recording();
  standin_reset();
  standin.refuse_creation = true;
  double start = now_ms();
  start_sending();
  double whole = now_ms() - start;
  print_figures("send beyond interval 0, own copy", send_times_beyond(0));
  std::printf("run of 1000 sends at interval 0       %5d pasted  first to last Enter %9.1f ms"
              "  whole run %9.1f ms\n",
              pastes, enter_times.empty() ? 0.0 : enter_times.back() - enter_times.front(), whole);
  DestroyWindow(main_window);
}

}  // namespace

int main() {
  DWORD cookie = 0;
  if (!bench_begin(&cookie)) return 1;
  for (int n = 1; n <= 15; ++n) {
    write_picture(picture_path(n, L".jpg"), test_picture(n), GUID_ContainerFormatJpeg);
    write_picture(picture_path(n, L".png"), test_picture(n), GUID_ContainerFormatPng);
  }

  bench_copies("JPEG", picture_path(1, L".jpg"));
  bench_copies("PNG", picture_path(1, L".png"));
  bench_run();

  for (int n = 1; n <= 15; ++n) {
    DeleteFileW(picture_path(n, L".jpg").c_str());
    DeleteFileW(picture_path(n, L".png").c_str());
  }
  return bench_end(cookie);
}

// The compact PNG's cost and size per picture, at each deflate level, for
// photo-like pictures of the realistic rows' sizes; natively also libpng's
// default PNG of the same pixels, the size the compact one is held to.
// Prints figures, passes or fails nothing.
//   compact_png_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "clipboard/compact_png.h"
#include "clipboard/quick_png.h"
#include "tests/support/photo_like_picture.h"

#ifdef QQSEND_BENCH_LIBPNG
#include <png.h>
#endif
#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

// This thread's CPU time in ms: on a machine shared with other work the
// wall clock says more about the others than about the encoder.
double thread_cpu_ms() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
#endif
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

#ifdef QQSEND_BENCH_LIBPNG
std::size_t libpng_default_size(const bgra_picture& picture, bool opaque, double& ms) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = opaque ? PNG_FORMAT_BGR : PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> pixels;
  if (opaque) {
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
      pixels.insert(pixels.end(), &picture.pixels[i], &picture.pixels[i] + 3);
  } else {
    pixels = picture.pixels;
  }
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<std::uint8_t> png(size);
  auto start = std::chrono::steady_clock::now();
  png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr);
  ms = milliseconds_since(start);
  return size;
}
#endif

struct candidate {
  const char* name;
  compact_png_settings settings;
};

const candidate candidates[] = {
    {"program's settings*", {}},
    {"best-sum, stored", {0, 0, -2}},
    {"best-sum, level 1", {1, 0, -2}},
    {"best-sum, level 3", {3, 0, -2}},
    {"best-sum, level 6", {6, 0, -2}},
    {"best-sum, level 1 rle", {1, 3, -2}},
    {"paeth, level 1", {1, 0, 4}},
    {"average, level 1", {1, 0, 3}},
};

struct picture_row {
  const char* name;
  std::uint32_t width, height;
  bool alpha;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const picture_row rows[] = {
      {"photo 1280x960", 1280, 960, false},
      {"photo 1280x1024", 1280, 1024, false},
      {"photo 4000x3000", 4000, 3000, false},
      {"alpha 800x800", 800, 800, true},
  };
  std::printf("compact PNG: median of %d runs per level; size as a multiple of libpng's default\n", runs);
  for (const picture_row& row : rows) {
    const bgra_picture picture = photo_like_picture(row.width, row.height, 17, row.alpha);
    auto quick_start = std::chrono::steady_clock::now();
    const double quick_cpu_start = thread_cpu_ms();
    const std::size_t quick = make_quick_png(picture).size();
    const double quick_cpu = thread_cpu_ms() - quick_cpu_start, quick_wall = milliseconds_since(quick_start);
    std::size_t reference = 0;
#ifdef QQSEND_BENCH_LIBPNG
    double reference_ms = 0;
    reference = libpng_default_size(picture, !row.alpha, reference_ms);
    std::printf("%-16s libpng default %9zu bytes %8.1f ms; quick (stored) PNG %9zu bytes %.1f ms wall %.1f ms CPU\n",
                row.name, reference, reference_ms, quick, quick_wall, quick_cpu);
#else
    std::printf("%-16s quick (stored) PNG %9zu bytes %.1f ms wall %.1f ms CPU\n", row.name, quick, quick_wall,
                quick_cpu);
#endif
    for (const candidate& c : candidates) {
      std::vector<double> times, cpu;
      std::size_t size = 0;
      for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        const double cpu_start = thread_cpu_ms();
        size = make_compact_png(picture, c.settings).size();
        cpu.push_back(thread_cpu_ms() - cpu_start);
        times.push_back(milliseconds_since(start));
      }
      std::sort(times.begin(), times.end());
      std::sort(cpu.begin(), cpu.end());
      std::printf("%-16s %-26s %9zu bytes", row.name, c.name, size);
      if (reference) std::printf(" (%.3fx)", static_cast<double>(size) / reference);
      std::printf(" %8.1f ms wall %8.1f ms CPU\n", times[times.size() / 2], cpu[cpu.size() / 2]);
    }
  }
  std::printf("* the program's settings\n");
  return 0;
}

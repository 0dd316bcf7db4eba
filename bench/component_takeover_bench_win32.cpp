// The take-over of the component's copy: its own time (reading every
// format through OLE and putting the program's data object) for the
// stand-in's copy of a 1280 x 960 picture and of a 12-megapixel one, put
// through OLE and with SetClipboardData, and what one reader's request for
// CF_DIB then costs the GUI thread: the fresh copy the object hands out
// (through OLE in this thread), and the render for a reader of the plain
// clipboard (this thread's own read, so that no copy between processes is
// counted).
//   component_takeover_bench [--rounds N] [--rounds-12mp N]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_common_win32.h"
#include "clipboard/component_copy_win32.h"
#include "clipboard/component_takeover_win32.h"
#include "runtime/holders_win32.h"
#include "tests/support/html_document_standin.h"
#include "tests/support/photo_like_picture.h"
#include "tests/support/standin_picture_copy_win32.h"

namespace {

void empty_clipboard() {
  OleSetClipboard(nullptr);
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

double served_through_ole() {
  com_reference<IDataObject> clipboard;
  if (FAILED(OleGetClipboard(clipboard.out()))) return -1;
  FORMATETC dib{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  storage_medium medium;
  double start = now_ms();
  HRESULT got = clipboard->GetData(&dib, medium.out());
  double spent = now_ms() - start;
  return SUCCEEDED(got) ? spent : -1;
}

double rendered_for_plain_reader() {
  if (!OpenClipboard(nullptr)) return -1;
  double start = now_ms();
  HANDLE data = GetClipboardData(CF_DIB);
  double spent = now_ms() - start;
  CloseClipboard();
  return data ? spent : -1;
}

void bench_picture(const char* label, std::uint32_t width, std::uint32_t height, int rounds) {
  for (standin_picture_copy how : {standin_picture_copy::ole, standin_picture_copy::plain}) {
    const char* kind = how == standin_picture_copy::ole ? "through OLE" : "plain";
    std::vector<double> taken, served, rendered;
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
      empty_clipboard();
      standin_reset();
      standin.picture_copy = how;
      standin.picture = photo_like_picture(width, height, static_cast<std::uint32_t>(round + 1));
      if (!copy_image_to_clipboard(L"C:\\pictures\\1.jpg") || !standin_picture_copy_on_clipboard()) {
        ++failed;
        continue;
      }
      double start = now_ms();
      takeover_result result = take_over_component_copy();
      double spent = now_ms() - start;
      if (result.failure != takeover_failure::none) {
        ++failed;
        continue;
      }
      taken.push_back(spent);
      double one = served_through_ole();
      if (one >= 0) served.push_back(one);
      one = rendered_for_plain_reader();
      if (one >= 0) rendered.push_back(one);
    }
    std::string what = std::string("take-over ") + label + ", " + kind;
    print_figures(what.c_str(), taken);
    print_figures("  CF_DIB handed out (OLE, here)", served);
    print_figures("  CF_DIB rendered (plain, here)", rendered);
    if (failed) std::printf("  %d rounds failed\n", failed);
  }
  empty_clipboard();
}

int option(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  DWORD cookie = 0;
  if (!bench_begin(&cookie)) return 1;
  bench_picture("1280x960", 1280, 960, option(argc, argv, "--rounds", 30));
  bench_picture("4000x3000", 4000, 3000, option(argc, argv, "--rounds-12mp", 8));
  return bench_end(cookie);
}

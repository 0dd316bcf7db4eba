// One row of the realistic benchmark: a whole send run over the folder this
// program file lies in (bench/run copies it beside each picture folder, as
// users keep the program beside their pictures), with a reader in another
// process reading the clipboard on every Ctrl+V, as a chat does. Prints:
//   - the cycle of each send (from one Enter to the next; the first from the
//     run's start) in ms, and as a multiple of the interval,
//   - sends skipped, pastes, pictures the reader read, its failed reads,
//   - on the program's own copy, the time from each Ctrl+V to the take (the
//     reader's request for the format, which the send's Enter waits for),
//   - the longest time the GUI thread went without pumping messages,
//   - private bytes at the start and their sampled peak, and the peak
//     working set (under Wine: VmHWM, Wine's own share included).
//
//   realistic_bench.exe --label TEXT --extension .jpg --reader dib|png|html|file|none
//                       --interval MS --sends N [--component [--picture-copy ole|plain]]
//                       [--web-engine] [--first-pass N]
//   realistic_bench.exe --header
//   realistic_bench.exe --decode --extension .jpg --label TEXT
//
// Sends are the program's own copy (the HTML document class refuses), or
// with --component the HTML document stand-in's copy, which puts only an
// "HTML Format" with the picture's <img> there, or with --picture-copy the
// picture itself as well (HTML and CF_DIB in memory, "PNG", an enhanced
// metafile), through OLE or with SetClipboardData, which the program then
// takes over. Nothing is really typed:
// the key presses go to a recording sink, which tells the reader of each
// paste. --web-engine makes the chat a window of class "Chrome_WidgetWin_1"
// (the file reader then checks that each listed file's bytes are the
// file's own). --first-pass N adds a memory line: after the first N sends and at
// the last one. --decode times one system (WIC) decode of each picture.
#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/controls_win32.h"
#include "bench/bench_common_win32.h"
#include "bench/gui_watchdog_win32.h"
#include "bench/paste_reader_process_win32.h"
#include "runtime/holders_win32.h"
#include "runtime/run_directory.h"
#include "sending/send_run_win32.h"
#include "sending/target_window_guard_win32.h"
#include "tests/support/html_document_standin.h"

namespace {

struct bench_options {
  std::string label = "row", extension = ".jpg", reader = "dib", picture_copy;
  int interval = 20, sends = 300, first_pass = 0;
  bool component = false, header = false, decode = false, web_engine = false;
};

bench_options parse(int argc, char** argv) {
  bench_options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--label") o.label = next, ++i;
    else if (a == "--extension") o.extension = next, ++i;
    else if (a == "--reader") o.reader = next, ++i;
    else if (a == "--interval") o.interval = std::atoi(next), ++i;
    else if (a == "--sends") o.sends = std::atoi(next), ++i;
    else if (a == "--first-pass") o.first_pass = std::atoi(next), ++i;
    else if (a == "--component") o.component = true;
    else if (a == "--picture-copy") o.picture_copy = next, ++i;
    else if (a == "--web-engine") o.web_engine = true;
    else if (a == "--header") o.header = true;
    else if (a == "--decode") o.decode = true;
  }
  return o;
}

HWND chat = nullptr;
HWND chat_in_front() { return chat; }

// Memory at the first pass's last Enter and at the run's last Enter (taken
// at every Enter after the first pass, in the memory row only).
int enters = 0, first_pass = 0;
memory_now_figures after_first_pass{}, at_last_enter{};
std::vector<double> paste_times;  // each Ctrl+V, on the performance counter

void observe_key(BYTE key, bool up) {
  if (key == 'V' && !up) {
    paste_times.push_back(now_ms());
    reader_tell_paste(pastes);
  }
  if (key != VK_RETURN || !up) return;
  ++enters;
  if (first_pass <= 0 || enters < first_pass) return;
  at_last_enter = memory_now();
  if (enters == first_pass) after_first_pass = at_last_enter;
}

void print_header() {
  std::printf("%-28s %4s %5s %5s %4s %5s %5s %4s | %8s %8s %8s | %5s %5s %5s | %7s | %6s %6s %6s\n", "row",
              "int", "sends", "Enter", "skip", "paste", "read", "fail", "cyc med", "p95", "max", "x med", "p95",
              "max", "GUI gap", "priv0", "privpk", "WSpk");
  std::printf("%-28s %4s %5s %5s %4s %5s %5s %4s | %8s %8s %8s | %5s %5s %5s | %7s | %6s %6s %6s\n", "", "ms",
              "", "", "", "", "", "", "ms", "ms", "ms", "", "", "", "max ms", "MB", "MB", "MB");
}

std::vector<double> cycles(double run_start) {
  std::vector<double> result;
  double previous = run_start;
  for (double enter : enter_times) {
    result.push_back(enter - previous);
    previous = enter;
  }
  return result;
}

std::string ratio(double ms, int interval) {
  if (interval <= 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", ms / interval);
  return text;
}

// The reader's outcomes and how long its reads took.
void print_reads(const paste_reader_shared& shared, int pastes_made) {
  int counts[5] = {0, 0, 0, 0, 0};
  std::vector<double> open, data;
  int recorded = shared.reads < paste_read_records ? shared.reads : paste_read_records;
  for (int i = 0; i < recorded; ++i) {
    const paste_read_record& r = shared.records[i];
    if (r.outcome >= 0 && r.outcome < 5) ++counts[r.outcome];
    open.push_back(r.open_ms);
    if (r.outcome != read_open_failed && r.outcome != read_format_absent) data.push_back(r.data_ms);
  }
  figures o = figures_of(open), d = figures_of(data);
  std::vector<double> takes;  // Ctrl+V to the reader's request, both on the performance counter
  for (int i = 0; i < recorded; ++i) {
    const paste_read_record& r = shared.records[i];
    if (r.asked_at_ms > 0 && r.paste >= 1 && r.paste <= static_cast<int>(paste_times.size()))
      takes.push_back(r.asked_at_ms - paste_times[r.paste - 1]);
  }
  figures t = figures_of(takes);
  std::printf("%-28s take: Ctrl+V to the read med %.2f p95 %.2f max %.2f ms (%zu reads)\n", "", t.median, t.p95,
              t.max, takes.size());
  std::printf("%-28s counter %d; reads: open med %.1f max %.1f ms, data med %.1f max %.1f ms; open failed %d,"
              " absent %d, null %d, not a picture %d, unanswered %d\n",
              "", sent_counter, o.median, o.max, d.median, d.max, counts[read_open_failed],
              counts[read_format_absent], counts[read_data_null], counts[read_not_a_picture],
              pastes_made - shared.reads);
}

void print_memory_line(const bench_options& o, double start_private) {
  if (o.first_pass <= 0) return;
  if (enters < o.first_pass) {
    std::printf("%-28s memory: only %d Enters, fewer than the first pass of %d\n", "", enters, o.first_pass);
    return;
  }
  std::printf("%-28s memory: start private %.1f MB; after %d sends private %.1f WS %.1f MB; after %d sends "
              "private %.1f WS %.1f MB; growth private %+.2f WS %+.2f MB\n",
              "", start_private, o.first_pass, after_first_pass.private_mb, after_first_pass.working_set_mb,
              enters, at_last_enter.private_mb, at_last_enter.working_set_mb,
              at_last_enter.private_mb - after_first_pass.private_mb,
              at_last_enter.working_set_mb - after_first_pass.working_set_mb);
}

// The chat: a plain window, or one of the class a Chromium-built chat's
// top-level window has.
HWND make_chat(bool web_engine) {
  if (!web_engine)
    return CreateWindowExA(0, "STATIC", "chat", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"Chrome_WidgetWin_1";
  RegisterClassW(&window_class);
  return CreateWindowExW(0, L"Chrome_WidgetWin_1", L"chat", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// The file reader's records whose bytes hash as the numbered file in this
// folder does, read here whole.
int files_matching(const paste_reader_shared& shared, const std::string& extension) {
  std::wstring folder(run_directory().begin(), run_directory().end());
  std::vector<std::uint32_t> hashes(16, 0);
  for (int n = 1; n <= 15; ++n) {
    std::wstring path = folder + L"\\" + std::to_wstring(n) + std::wstring(extension.begin(), extension.end());
    kernel_handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) continue;
    std::uint32_t hash = 2166136261u;
    unsigned char block[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), block, sizeof block, &got, nullptr) && got > 0)
      hash = paste_file_hash(block, got, hash);
    hashes[n] = hash;
  }
  int matching = 0, recorded = shared.reads < paste_read_records ? shared.reads : paste_read_records;
  for (int i = 0; i < recorded; ++i) {
    const paste_read_record& r = shared.records[i];
    matching += r.outcome == read_picture && r.file_number >= 1 && r.file_number <= 15 &&
                r.file_hash == hashes[r.file_number];
  }
  return matching;
}

int run_row(const bench_options& o) {
  chat = make_chat(o.web_engine);
  HWND own_chat = chat;
  set_foreground_lookup(chat_in_front);
  make_bench_window(std::to_string(o.sends).c_str(), o.extension.c_str());
  SetWindowTextA(编辑框2, std::to_string(o.interval).c_str());
  bool reading = o.reader != "none";
  if (reading && !reader_start(o.reader.c_str())) return 1;
  // The reader is the chat: its reads are the take that Enter waits for.
  if (reading) chat = reader_window_handle();
  paste_times.clear();
  if (!watchdog_start()) {
    std::printf("bench: the GUI watchdog did not start\n");
    return 1;
  }
  standin_reset();
  if (o.component && o.picture_copy.empty())
    standin.copy_puts_picture_html = true;
  else if (o.component)
    standin.picture_copy = o.picture_copy == "plain" ? standin_picture_copy::plain : standin_picture_copy::ole;
  else
    standin.refuse_creation = true;
  clear_recording();
  set_key_observer(observe_key);
  first_pass = o.first_pass;

  double start_private = memory_now().private_mb;
  double start = now_ms();
  watchdog_measure(true);
  start_sending();
  watchdog_measure(false);
  int read = reading ? reader_wait_for(pastes) : 0;
  watchdog_figures watched = watchdog_stop();
  memory_now_figures end = memory_now();

  int pictures = 0;
  if (reading) {
    const paste_reader_shared& shared = reader_results();
    int recorded = shared.reads < paste_read_records ? shared.reads : paste_read_records;
    for (int i = 0; i < recorded; ++i) pictures += shared.records[i].outcome == read_picture;
  }
  figures c = figures_of(cycles(start));
  int entered = static_cast<int>(enter_times.size());
  std::printf("%-28s %4d %5d %5d %4d %5d %5d %4d | %8.1f %8.1f %8.1f | %5s %5s %5s | %7.1f | %6.1f %6.1f %6.1f\n",
              o.label.c_str(), o.interval, o.sends, entered, o.sends - entered, pastes, pictures,
              reading ? read - pictures : 0, c.median, c.p95, c.max, ratio(c.median, o.interval).c_str(),
              ratio(c.p95, o.interval).c_str(), ratio(c.max, o.interval).c_str(), watched.longest_gap_ms,
              start_private, watched.peak_private_mb, end.peak_working_set_mb);
  if (reading)
    print_reads(reader_results(), pastes);  // the counter with them
  else
    std::printf("%-28s counter %d\n", "", sent_counter);
  if (reading && o.reader == "file")
    std::printf("%-28s listed files whose bytes are the file's own: %d of %d pastes\n", "",
                files_matching(reader_results(), o.extension), pastes);
  print_memory_line(o, start_private);
  std::fflush(stdout);

  set_key_observer(nullptr);
  if (reading) reader_end();
  DestroyWindow(main_window);
  DestroyWindow(own_chat);
  return 0;
}

// One system decode of each picture to 32-bit BGRA, as a send's own copy
// needs it, without the program's cache or encoders.
double decode_once(IWICImagingFactory* factory, const std::wstring& path) {
  double start = now_ms();
  IWICBitmapDecoder* decoder_taken = nullptr;
  IWICBitmapFrameDecode* frame_taken = nullptr;
  IWICBitmapSource* converted_taken = nullptr;
  com_reference<IWICBitmapDecoder> decoder;
  com_reference<IWICBitmapFrameDecode> frame;
  com_reference<IWICBitmapSource> converted;
  if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, &decoder_taken)))
    return -1;
  decoder.reset(decoder_taken);
  if (FAILED(decoder->GetFrame(0, &frame_taken))) return -1;
  frame.reset(frame_taken);
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), &converted_taken))) return -1;
  converted.reset(converted_taken);
  UINT width = 0, height = 0;
  converted->GetSize(&width, &height);
  std::vector<BYTE> pixels(static_cast<std::size_t>(width) * height * 4);
  if (FAILED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()), pixels.data())))
    return -1;
  return now_ms() - start;
}

int run_decodes(const bench_options& o) {
  IWICImagingFactory* factory_taken = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory_taken)))) {
    std::printf("bench: no WIC imaging factory\n");
    return 1;
  }
  com_reference<IWICImagingFactory> factory;
  factory.reset(factory_taken);
  std::vector<double> times;
  std::wstring folder(run_directory().begin(), run_directory().end());
  std::wstring extension(o.extension.begin(), o.extension.end());
  for (int n = 1; n <= 15; ++n) {
    double ms = decode_once(factory.get(), folder + L"\\" + std::to_wstring(n) + extension);
    if (ms >= 0) times.push_back(ms);
  }
  figures f = figures_of(times);
  std::printf("%-28s one WIC decode to BGRA, %zu pictures: median %.1f  max %.1f ms\n", o.label.c_str(),
              times.size(), f.median, f.max);
  return times.size() == 15 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bench_options options = parse(argc, argv);
  if (options.header) {
    print_header();
    return 0;
  }
  DWORD cookie = 0;
  if (!bench_begin(&cookie)) return 1;
  int failed = options.decode ? run_decodes(options) : run_row(options);
  bench_end(cookie);
  return failed;
}

#pragma once
// The clipboard held open for one operation, and its data as bytes.
#include <windows.h>

#include <cstdint>
#include <vector>

// Opens the clipboard for a hidden window of the program's own (so that
// what is written has an owner), trying again for a moment when another
// program holds it, as clipboard viewers and managers briefly do. Between
// tries it answers what other programs send: a reader holding the
// clipboard may be waiting for this program to render the picture.
class clipboard_open {
 public:
  clipboard_open();
  clipboard_open(const clipboard_open&) = delete;
  clipboard_open& operator=(const clipboard_open&) = delete;
  ~clipboard_open();
  bool is_open() const { return open; }

 private:
  bool open = false;
};

// Before try attempt (0 for the first) of anything that needs the
// clipboard, as clipboard_open tries: false once the tries are spent;
// otherwise, after the first, the pause between tries, answering messages
// sent meanwhile.
bool clipboard_retry_pause(int attempt);

// Puts a copy of the bytes on the open clipboard as format. The system
// owns the memory once it has taken it; a refusal frees it.
bool set_clipboard_bytes(UINT format, const void* data, std::size_t size);
// The bytes of a memory format on the open clipboard; false when absent.
bool get_clipboard_bytes(UINT format, std::vector<std::uint8_t>& bytes);

// What the owner window does when a format put on the clipboard without
// its data (delayed rendering) is asked for (true when it put the data),
// when all of them must be written because the window goes, and when the
// clipboard is emptied.
struct clipboard_renderer {
  bool (*render)(UINT format) = nullptr;
  void (*render_all)() = nullptr;
  void (*forget)() = nullptr;
};
void set_clipboard_renderer(const clipboard_renderer& renderer);

// One reader's request for a format of an offer this program put on the
// clipboard, told after the render. The send run learns from it whether
// the chat took its picture.
struct clipboard_read {
  std::uint32_t offer = 0;           // which offer (new_offer_serial)
  std::uint32_t reader_process = 0;  // 0 when unknown: opened without a window
  bool delivered = false;            // the render put the format's data
};
using clipboard_read_listener = void (*)(const clipboard_read& read);
void set_clipboard_read_listener(clipboard_read_listener listener);
// Tells the listener set, if any; for each offer's renders.
void tell_clipboard_read(const clipboard_read& read);
// A number for an offer about to be put, never 0 and never the last one's.
std::uint32_t new_offer_serial();
// The number new_offer_serial will give next.
std::uint32_t next_offer_serial();
// The offer the owner window's renders now belong to; 0 when none.
std::uint32_t current_offer_serial();
void set_current_offer_serial(std::uint32_t offer);
// Inside a render: the process of the window that holds the clipboard
// open; 0 when it was opened without one.
std::uint32_t clipboard_reader_process();
// The process of a window, 0 for none. Tests may stand in for the lookup,
// to play a chat and another program from one process; nullptr: the
// system's.
std::uint32_t window_process(HWND window);
using window_process_lookup = std::uint32_t (*)(HWND window);
void set_window_process_lookup(window_process_lookup lookup);
// True while the clipboard holds what this program's owner window put there.
bool own_offer_on_clipboard();
// The program's clipboard owner window (message-only, created at first use).
HWND clipboard_owner();
// Destroys the owner window; what it still offers is written first.
void release_clipboard_owner();

// Waits up to milliseconds, answering meanwhile only messages sent by
// other threads and programs (a reader asking for a delayed format). Posted
// messages (keys, F5, F6, a quit) stay queued for the message loop.
void answer_sent_messages_for(DWORD milliseconds);

// Registered format names the program writes or reads.
UINT html_clipboard_format();  // "HTML Format"
UINT png_clipboard_format();   // "PNG"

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

// Puts a copy of the bytes on the open clipboard as format. The system
// owns the memory once it has taken it; a refusal frees it.
bool set_clipboard_bytes(UINT format, const void* data, std::size_t size);
// The bytes of a memory format on the open clipboard; false when absent.
bool get_clipboard_bytes(UINT format, std::vector<std::uint8_t>& bytes);

// What the owner window does when a format put on the clipboard without
// its data (delayed rendering) is asked for, when all of them must be
// written because the window goes, and when the clipboard is emptied.
struct clipboard_renderer {
  void (*render)(UINT format) = nullptr;
  void (*render_all)() = nullptr;
  void (*forget)() = nullptr;
};
void set_clipboard_renderer(const clipboard_renderer& renderer);
// Told of each reader's request for a delayed format, before it is
// rendered: the window that holds the clipboard open, nullptr when the
// reader opened it without one. The send run learns so that the chat took
// its picture.
using clipboard_read_listener = void (*)(HWND reader);
void set_clipboard_read_listener(clipboard_read_listener listener);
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

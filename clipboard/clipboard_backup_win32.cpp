// The user's clipboard saved before a run and given back after it.
#include "clipboard/clipboard_backup_win32.h"

#include "clipboard/clipboard_access_win32.h"

namespace {

struct user_clipboard {
  bool saved = false;
  DWORD sequence = 0;
  std::vector<saved_format> formats;
};
user_clipboard user;

// The window that received the last Ctrl+V reads the clipboard when it gets
// to the key, which may be after the run's last Enter was pressed.
constexpr std::int32_t last_paste_settle_ms = 300;

bool is_memory_format(UINT format) {
  switch (format) {
    case CF_TEXT: case CF_SYLK: case CF_DIF: case CF_TIFF: case CF_OEMTEXT: case CF_DIB:
    case CF_RIFF: case CF_WAVE: case CF_UNICODETEXT: case CF_HDROP: case CF_LOCALE:
    case CF_DIBV5: case CF_DSPTEXT:
      return true;
    default:
      return format >= 0xC000 && format <= 0xFFFF;  // registered: memory by convention
  }
}

}  // namespace

bool read_clipboard_formats(std::vector<saved_format>& formats) {
  formats.clear();
  clipboard_open clipboard;
  if (!clipboard.is_open()) return false;
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
    saved_format saved{format, {}};
    if (is_memory_format(format) && get_clipboard_bytes(format, saved.bytes))
      formats.push_back(std::move(saved));
  }
  return true;
}

bool write_clipboard_formats(const std::vector<saved_format>& formats) {
  clipboard_open clipboard;
  if (!clipboard.is_open() || !EmptyClipboard()) return false;
  bool all = true;
  for (const saved_format& saved : formats)
    all = set_clipboard_bytes(saved.format, saved.bytes.data(), saved.bytes.size()) && all;
  return all;
}

void save_user_clipboard() {
  user.saved = read_clipboard_formats(user.formats);
  user.sequence = GetClipboardSequenceNumber();
}

void give_back_user_clipboard() {
  if (user.saved && GetClipboardSequenceNumber() != user.sequence) {
    // Answers only what other programs send meanwhile: the chat asking for
    // the picture it is pasting. A posted F5 or F6, and a pending quit,
    // wait for the message loop, so that no run starts inside the
    // give-back, and a window being closed still lets its last paste be
    // read before the user's clipboard comes back.
    answer_sent_messages_for(last_paste_settle_ms);
    write_clipboard_formats(user.formats);
  }
  user = user_clipboard{};
}

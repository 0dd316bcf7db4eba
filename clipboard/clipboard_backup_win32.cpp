// The user's clipboard saved before a run and given back after it.
#include "clipboard/clipboard_backup_win32.h"

#include <new>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/user_clipboard_notice.h"
#include "runtime/allocation_may_fail.h"
#include "runtime/runtime_win32.h"
#include "runtime/wide_text_win32.h"

namespace {

struct user_clipboard {
  bool saved = false;
  DWORD sequence = 0;
  std::vector<saved_format> formats;
  bool pending = false;  // a give-back failed: still to be given
};
user_clipboard user;

// The window that received the last Ctrl+V reads the clipboard when it gets
// to the key, which may be after the run's last Enter was pressed.
constexpr std::int32_t last_paste_settle_ms = 300;
// A clipboard held past clipboard_open's own tries (half a second) is
// tried again this many times, this far apart.
constexpr int give_back_attempts = 4;
constexpr DWORD give_back_pause_ms = 250;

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

// What the clipboard holds was put there by a window of this program: its
// own copy, or the HTML component's.
bool clipboard_holds_program_copy() {
  HWND owner = GetClipboardOwner();
  return owner && window_process(owner) == GetCurrentProcessId();
}

bool put_back_with_retries() {
  for (int attempt = 0; attempt < give_back_attempts; ++attempt) {
    if (attempt > 0) answer_sent_messages_for(give_back_pause_ms);
    if (write_clipboard_formats(user.formats)) return true;
  }
  return false;
}

// The program's end: the last chance, and the user is told when it fails.
void give_back_at_exit() {
  if (!user.pending || !clipboard_holds_program_copy()) return;
  if (!put_back_with_retries())
    show_message_box(nullptr, user_clipboard_lost_notice(), "友情提醒", MB_ICONWARNING | MB_OK);
  user = user_clipboard{};
}

}  // namespace

bool read_clipboard_formats(std::vector<saved_format>& formats) {
  formats.clear();
  clipboard_open clipboard;
  if (!clipboard.is_open()) return false;
  try {
    allocation_may_fail clipboard_sized;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
      saved_format saved{format, {}};
      if (is_memory_format(format) && get_clipboard_bytes(format, saved.bytes))
        formats.push_back(std::move(saved));
    }
  } catch (const std::bad_alloc&) {
    formats.clear();
    return false;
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
  // Registered before the clipboard's owner window first exists, so that
  // at the end the user's copy goes back before that window renders all it
  // still offers.
  register_exit_routine(give_back_at_exit);
  if (user.pending && clipboard_holds_program_copy()) return;
  user = user_clipboard{};
  user.saved = read_clipboard_formats(user.formats);
  user.sequence = GetClipboardSequenceNumber();
}

void give_back_user_clipboard() {
  if (!user.saved) return;
  if (!user.pending && GetClipboardSequenceNumber() == user.sequence) {
    user = user_clipboard{};
    return;
  }
  // Answers only what other programs send meanwhile: the chat asking for
  // the picture it is pasting. A posted F5 or F6, and a pending quit,
  // wait for the message loop, so that no run starts inside the
  // give-back, and a window being closed still lets its last paste be
  // read before the user's clipboard comes back.
  answer_sent_messages_for(last_paste_settle_ms);
  if (put_back_with_retries()) {
    user = user_clipboard{};
    return;
  }
  user.pending = true;
}

bool user_clipboard_pending() { return user.pending; }

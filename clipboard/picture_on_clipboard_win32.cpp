// The policy of one send's copy: whose copy goes on the clipboard.
#include "clipboard/picture_on_clipboard_win32.h"

#include <windows.h>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_checks_win32.h"
#include "clipboard/clipboard_history_marks_win32.h"
#include "clipboard/component_copy_win32.h"
#include "clipboard/component_takeover_win32.h"
#include "clipboard/own_clipboard_copy_win32.h"

// The HTML document's copy counts only when it reported success, the
// clipboard changed, and a picture is there now: a paste must never send
// what the user had there before. Otherwise the program copies the picture
// itself. A copy of the component's is taken over byte for byte, so that
// the chat's read of it is heard; one that cannot be stays as it is, with
// the marks added.
send_skip put_picture_on_clipboard(const std::wstring& path, picture_offer offer) {
  picture_file file;
  if (!find_picture_file(path, file)) return send_skip::missing_file;
  if (offer == picture_offer::file) return offer_picture_file(file);
  DWORD before = GetClipboardSequenceNumber();
  bool copied = copy_image_to_clipboard(path);
  if (copied && GetClipboardSequenceNumber() != before && clipboard_holds_picture()) {
    if (take_over_component_copy().failure != takeover_failure::none) keep_clipboard_out_of_history();
    return send_skip::none;
  }
  return copy_picture_ourselves(file);
}

std::uint32_t heard_offer_on_clipboard() {
  if (own_offer_on_clipboard()) return current_offer_serial();
  return taken_over_offer_on_clipboard();
}

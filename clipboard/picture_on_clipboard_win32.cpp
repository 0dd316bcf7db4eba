#include "clipboard/picture_on_clipboard_win32.h"

#include <windows.h>

#include "clipboard/clipboard_checks_win32.h"
#include "clipboard/clipboard_history_marks_win32.h"
#include "clipboard/component_copy_win32.h"
#include "clipboard/own_clipboard_copy_win32.h"
#include "runtime/long_path_win32.h"
#include "runtime/wide_text_win32.h"

namespace {

bool file_exists(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(long_path_form(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The HTML document's copy counts only when it reported success, the
// clipboard changed, and a picture is there now: a paste must never send
// what the user had there before. Otherwise the program copies the picture
// itself.
send_skip put_picture_on_clipboard(const std::wstring& path) {
  if (!file_exists(path)) return send_skip::missing_file;
  DWORD before = GetClipboardSequenceNumber();
  bool copied = copy_image_to_clipboard(path);
  if (copied && GetClipboardSequenceNumber() != before && clipboard_holds_picture()) {
    keep_clipboard_out_of_history();
    return send_skip::none;
  }
  return copy_picture_ourselves(path);
}

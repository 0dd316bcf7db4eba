#include "sending/picture_on_clipboard_win32.h"

#include <windows.h>

#include "sending/image_clipboard_win32.h"

namespace {

bool file_exists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The clipboard sequence number must move: a paste must never send what
// the user had there before.
send_skip put_picture_on_clipboard(const std::string& path) {
  if (!file_exists(path)) return send_skip::missing_file;
  DWORD before = GetClipboardSequenceNumber();
  bool copied = copy_image_to_clipboard(path);
  if (!copied || GetClipboardSequenceNumber() == before) return send_skip::clipboard_not_reached;
  return send_skip::none;
}

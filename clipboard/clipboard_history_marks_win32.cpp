// The clipboard history and cloud clipboard marks.
#include "clipboard/clipboard_history_marks_win32.h"

#include "clipboard/clipboard_access_win32.h"

bool set_history_marks() {
  static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
  static const UINT cloud = RegisterClipboardFormatA("CanUploadToCloudClipboard");
  const DWORD no = 0;
  return set_clipboard_bytes(history, &no, sizeof no) && set_clipboard_bytes(cloud, &no, sizeof no);
}

bool keep_clipboard_out_of_history() {
  clipboard_open clipboard;
  return clipboard.is_open() && set_history_marks();
}

// The clipboard history, cloud clipboard and clipboard tools' marks.
#include "clipboard/clipboard_history_marks_win32.h"

#include "clipboard/clipboard_access_win32.h"

bool set_history_marks() {
  static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
  static const UINT cloud = RegisterClipboardFormatA("CanUploadToCloudClipboard");
  static const UINT monitors = RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
  static const UINT viewers = RegisterClipboardFormatA("Clipboard Viewer Ignore");
  // Each mark's data is the same 4-byte zero.
  const DWORD no = 0;
  bool all = true;
  // The call comes before && all, so every mark is still tried after one is refused.
  for (UINT mark : {history, cloud, monitors, viewers}) all = set_clipboard_bytes(mark, &no, sizeof no) && all;
  return all;
}

// The marks are added next to what the clipboard already holds, with nothing emptied. The
// clipboard closes when this returns.
bool keep_clipboard_out_of_history() {
  clipboard_open clipboard;
  return clipboard.is_open() && set_history_marks();
}

// The program's own copy of a picture onto the clipboard.
#include "clipboard/own_clipboard_copy_win32.h"

#include <windows.h>

#include <memory>
#include <new>
#include <utility>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_history_marks_win32.h"
#include "clipboard/file_list_offer_win32.h"
#include "clipboard/html_clipboard_format.h"
#include "clipboard/offered_formats_win32.h"
#include "clipboard/picture_worker_win32.h"

bool write_picture_to_clipboard(const std::string& html_format, const loaded_picture& picture,
                                const std::wstring* listed_file) {
  clipboard_open clipboard;
  if (!clipboard.is_open() || !EmptyClipboard()) return false;
  auto offered = std::make_shared<const loaded_picture>(picture);
  offer_picture_formats(std::move(offered), html_format, listed_file);
  // Offered without its data, the HTML's call tells nothing; whether the
  // clipboard took the offer does.
  bool written = IsClipboardFormatAvailable(html_clipboard_format()) != FALSE;
  return set_history_marks() && written;
}

send_skip copy_picture_ourselves(const std::wstring& path) {
  picture_file file;
  if (!find_picture_file(path, file)) return send_skip::missing_file;
  return copy_picture_ourselves(file);
}

send_skip copy_picture_ourselves(const picture_file& file, picture_offer offer) {
  loaded_picture picture;
  send_skip why = picture_for_send(file, picture);
  if (why != send_skip::none) return why;
  try {
    const std::wstring* listed = offer == picture_offer::picture_and_file ? &file.path : nullptr;
    if (!write_picture_to_clipboard(build_html_clipboard_format(file.key), picture, listed))
      return send_skip::clipboard_not_reached;
  } catch (const std::bad_alloc&) {
    return send_skip::picture_too_large;
  }
  return send_skip::none;
}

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
#include "clipboard/picture_signature.h"
#include "clipboard/picture_worker_win32.h"
#include "runtime/allocation_may_fail.h"

namespace {

// Offered without their data, the formats' calls tell nothing; whether the
// clipboard took the offer does.
template <typename Offer>
bool write_offer(UINT first_format, Offer offer) {
  // The offer functions need the clipboard open and emptied by this thread, so nothing is offered
  // when either step fails.
  clipboard_open clipboard;
  if (!clipboard.is_open() || !EmptyClipboard()) return false;
  offer();
  // Only whether the first offered format is now listed shows that the clipboard took the offer.
  bool written = IsClipboardFormatAvailable(first_format) != FALSE;
  // The marks are written even when the offer did not land; the result is true only if both
  // succeeded.
  return set_history_marks() && written;
}

}  // namespace

bool write_picture_to_clipboard(const std::string& html_format, const loaded_picture& picture) {
  // A shared copy, so the offer can keep the picture after the caller's own is gone.
  auto offered = std::make_shared<const loaded_picture>(picture);
  return write_offer(html_clipboard_format(),
                     [&] { offer_picture_formats(std::move(offered), html_format); });
}

bool write_file_to_clipboard(const std::wstring& path) {
  return write_offer(CF_HDROP, [&path] { offer_file_formats(path); });
}

send_skip copy_picture_ourselves(const std::wstring& path) {
  picture_file file;
  if (!find_picture_file(path, file)) return send_skip::missing_file;
  return copy_picture_ourselves(file);
}

send_skip copy_picture_ourselves(const picture_file& file) {
  loaded_picture picture;
  send_skip why = picture_for_send(file, picture);
  if (why != send_skip::none) return why;
  try {
    allocation_may_fail picture_sized;
    // An allocation failure while building the HTML or copying the picture is reported as
    // out_of_memory.
    if (!write_picture_to_clipboard(build_html_clipboard_format(file.key), picture))
      return send_skip::clipboard_not_reached;
  } catch (const std::bad_alloc&) {
    return send_skip::out_of_memory;
  }
  return send_skip::none;
}

send_skip offer_picture_file(const picture_file& file) {
  std::uint8_t head[picture_signature_bytes];
  std::size_t got = 0;
  send_skip why = read_file_head(file.path, head, sizeof head, got);
  if (why != send_skip::none) return why;
  // got may be less than the buffer for a short file; the signature check is given only the bytes
  // actually read.
  if (!has_picture_signature(head, got)) return send_skip::unreadable_picture;
  return write_file_to_clipboard(file.path) ? send_skip::none : send_skip::clipboard_not_reached;
}

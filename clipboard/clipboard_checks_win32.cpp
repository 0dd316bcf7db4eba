// Whether the clipboard holds a picture.
#include "clipboard/clipboard_checks_win32.h"

#include <string_view>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/html_clipboard_format.h"

bool clipboard_holds_picture() {
  // IsClipboardFormatAvailable needs no open clipboard, so these formats are checked without
  // taking the clipboard from anyone.
  for (UINT format : {UINT{CF_DIB}, UINT{CF_DIBV5}, UINT{CF_BITMAP}, png_clipboard_format()})
    if (IsClipboardFormatAvailable(format)) return true;
  if (!IsClipboardFormatAvailable(html_clipboard_format())) return false;
  // The clipboard is opened only when HTML is offered, because only then must its contents be
  // read. The destructor closes it on every return.
  clipboard_open clipboard;
  std::vector<std::uint8_t> html;
  return clipboard.is_open() && get_clipboard_bytes(html_clipboard_format(), html) &&
         html_format_has_img(std::string_view(reinterpret_cast<const char*>(html.data()), html.size()));
}

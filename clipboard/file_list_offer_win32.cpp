// The picture's file as a file list on the clipboard.
#include "clipboard/file_list_offer_win32.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/file_list_formats.h"

UINT file_name_w_clipboard_format() {
  // Registered on the first call only; later calls return the same id from the static.
  static const UINT format = RegisterClipboardFormatW(L"FileNameW");
  return format;
}

UINT preferred_drop_effect_clipboard_format() {
  static const UINT format = RegisterClipboardFormatW(L"Preferred DropEffect");
  return format;
}

bool is_file_list_format(UINT format) {
  return format == CF_HDROP || format == file_name_w_clipboard_format() ||
         format == preferred_drop_effect_clipboard_format();
}

void offer_file_list() {
  // A null handle offers the format for delayed rendering: the system asks the clipboard owner for
  // the data only when a reader wants it, and put_file_list_format can then supply the bytes.
  SetClipboardData(CF_HDROP, nullptr);
  SetClipboardData(file_name_w_clipboard_format(), nullptr);
  SetClipboardData(preferred_drop_effect_clipboard_format(), nullptr);
}

bool put_file_list_format(UINT format, const std::wstring& path) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows paths are UTF-16");
  // Reinterpreting is sound because wchar_t and char16_t are both 16-bit here, as the assertion
  // checks.
  const std::u16string_view wide(reinterpret_cast<const char16_t*>(path.data()), path.size());
  std::vector<std::uint8_t> bytes;
  if (format == CF_HDROP)
    bytes = make_hdrop(wide);
  else if (format == file_name_w_clipboard_format())
    bytes = make_file_name_w(wide);
  else if (format == preferred_drop_effect_clipboard_format() && !path.empty())
    bytes = make_preferred_drop_effect_copy();
  // False for a format not in the list, a path no list can carry, or a failed put.
  return !bytes.empty() && set_clipboard_bytes(format, bytes.data(), bytes.size());
}

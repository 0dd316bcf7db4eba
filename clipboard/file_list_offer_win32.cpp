#include "clipboard/file_list_offer_win32.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/file_list_formats.h"

UINT file_name_w_clipboard_format() {
  static const UINT format = RegisterClipboardFormatW(L"FileNameW");
  return format;
}

bool offer_file_list(const std::wstring& path) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows paths are UTF-16");
  const std::u16string_view wide(reinterpret_cast<const char16_t*>(path.data()), path.size());
  const std::vector<std::uint8_t> drop = make_hdrop(wide), name = make_file_name_w(wide);
  if (drop.empty() || name.empty()) return false;
  return set_clipboard_bytes(CF_HDROP, drop.data(), drop.size()) &&
         set_clipboard_bytes(file_name_w_clipboard_format(), name.data(), name.size());
}

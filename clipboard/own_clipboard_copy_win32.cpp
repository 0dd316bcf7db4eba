#include "clipboard/own_clipboard_copy_win32.h"

#include <windows.h>
#include <wincodec.h>

#include <memory>
#include <new>

#include "runtime/wide_text_win32.h"
#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_bitmaps.h"
#include "clipboard/html_clipboard_format.h"
#include "clipboard/picture_decoder_win32.h"

picture_cache program_picture_cache;

namespace {

bool file_stamp_of(const std::wstring& path, file_stamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  stamp.last_write = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                     data.ftLastWriteTime.dwLowDateTime;
  return true;
}

// A file larger than this cannot hold a picture within the bound worth
// reading: even an uncompressed BMP of the largest picture is smaller.
constexpr std::uint64_t largest_picture_file = largest_picture_pixels * 4 + (1u << 20);

send_skip read_open_file(HANDLE file, std::vector<std::uint8_t>& bytes) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return send_skip::unreadable_picture;
  if (static_cast<std::uint64_t>(size.QuadPart) > largest_picture_file) return send_skip::picture_too_large;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  if (bytes.empty()) return send_skip::none;  // the decoder calls it unreadable
  return ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                 read == bytes.size()
             ? send_skip::none
             : send_skip::unreadable_picture;
}

send_skip read_file(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return send_skip::unreadable_picture;
  send_skip result = read_open_file(file, bytes);
  CloseHandle(file);
  return result;
}

// The file decoded and turned into the clipboard's picture formats.
send_skip make_ready_picture(const std::wstring& path, std::shared_ptr<const ready_picture>& ready) {
  std::vector<std::uint8_t> bytes;
  bgra_picture picture;
  send_skip why = read_file(path, bytes);
  if (why != send_skip::none) return why;
  switch (decode_picture(bytes, picture)) {
    case decode_result::unreadable: return send_skip::unreadable_picture;
    case decode_result::too_large: return send_skip::picture_too_large;
    case decode_result::decoded: break;
  }
  auto made = std::make_shared<ready_picture>();
  made->width = picture.width;
  made->height = picture.height;
  // A PNG goes as it is, so nothing of it is lost; an empty "PNG" is left out.
  if (is_png(bytes))
    made->png = std::move(bytes);
  else if (!encode_picture(picture, GUID_ContainerFormatPng, made->png))
    made->png.clear();
  made->dibv5 = make_dibv5(picture);
  made->dib = make_dib(picture);
  ready = std::move(made);
  return send_skip::none;
}

bool set_history_marks() {
  static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
  static const UINT cloud = RegisterClipboardFormatA("CanUploadToCloudClipboard");
  const DWORD no = 0;
  return set_clipboard_bytes(history, &no, sizeof no) && set_clipboard_bytes(cloud, &no, sizeof no);
}

// The picture whose formats the clipboard offers, while it offers them.
std::shared_ptr<const ready_picture> offered_picture;

const std::vector<std::uint8_t>* offered_bytes(UINT format) {
  if (!offered_picture) return nullptr;
  if (format == png_clipboard_format()) return &offered_picture->png;
  if (format == CF_DIBV5) return &offered_picture->dibv5;
  if (format == CF_DIB) return &offered_picture->dib;
  return nullptr;
}

// Called while the reader holds the clipboard open. A format left empty
// (a picture the system could not encode as PNG) was never offered.
void render_offered_format(UINT format) {
  const auto* bytes = offered_bytes(format);
  if (bytes && !bytes->empty()) set_clipboard_bytes(format, bytes->data(), bytes->size());
}

// The owner window is going: what it offers must be written now, if the
// clipboard still holds its offer.
void render_all_offered_formats() {
  clipboard_open clipboard;
  if (!clipboard.is_open() || GetClipboardOwner() != clipboard_owner()) return;
  for (UINT format : {png_clipboard_format(), UINT{CF_DIBV5}, UINT{CF_DIB}}) render_offered_format(format);
}

void forget_offered_picture() { offered_picture.reset(); }

}  // namespace

bool clipboard_holds_picture() {
  for (UINT format : {UINT{CF_DIB}, UINT{CF_DIBV5}, UINT{CF_BITMAP}, png_clipboard_format()})
    if (IsClipboardFormatAvailable(format)) return true;
  if (!IsClipboardFormatAvailable(html_clipboard_format())) return false;
  clipboard_open clipboard;
  std::vector<std::uint8_t> html;
  return clipboard.is_open() && get_clipboard_bytes(html_clipboard_format(), html) &&
         html_format_has_img(std::string_view(reinterpret_cast<const char*>(html.data()), html.size()));
}

bool keep_clipboard_out_of_history() {
  clipboard_open clipboard;
  return clipboard.is_open() && set_history_marks();
}

bool write_picture_to_clipboard(const std::string& html_format,
                                std::shared_ptr<const ready_picture> picture) {
  set_clipboard_renderer({render_offered_format, render_all_offered_formats, forget_offered_picture});
  clipboard_open clipboard;
  if (!clipboard.is_open() || !EmptyClipboard()) return false;
  offered_picture = std::move(picture);
  // The clipboard keeps "HTML Format" with its terminating zero.
  bool written = set_clipboard_bytes(html_clipboard_format(), html_format.c_str(), html_format.size() + 1);
  for (UINT format : {png_clipboard_format(), UINT{CF_DIBV5}, UINT{CF_DIB}}) {
    const auto* bytes = offered_bytes(format);
    // Offered without data: the result of such a call tells nothing.
    if (bytes && !bytes->empty()) SetClipboardData(format, nullptr);
  }
  return set_history_marks() && written;
}

send_skip copy_picture_ourselves(const std::wstring& wide) {
  const std::string path = wide_to_utf8(wide);  // the cache's key
  file_stamp stamp;
  if (!file_stamp_of(wide, stamp)) return send_skip::missing_file;
  std::shared_ptr<const ready_picture> picture = cache_find(program_picture_cache, path, stamp);
  if (!picture) {
    try {
      send_skip why = make_ready_picture(wide, picture);
      if (why != send_skip::none) return why;
      cache_keep(program_picture_cache, path, stamp, picture);
    } catch (const std::bad_alloc&) {
      return send_skip::picture_too_large;
    }
  }
  if (!write_picture_to_clipboard(build_html_clipboard_format(wide_to_utf8(wide)), picture))
    return send_skip::clipboard_not_reached;
  return send_skip::none;
}

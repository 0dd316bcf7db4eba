#include "clipboard/own_clipboard_copy_win32.h"

#include <windows.h>

#include <array>
#include <memory>
#include <new>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_bitmaps.h"
#include "clipboard/html_clipboard_format.h"
#include "clipboard/picture_worker_win32.h"
#include "runtime/wide_text_win32.h"

namespace {

bool set_history_marks() {
  static const UINT history = RegisterClipboardFormatA("CanIncludeInClipboardHistory");
  static const UINT cloud = RegisterClipboardFormatA("CanUploadToCloudClipboard");
  const DWORD no = 0;
  return set_clipboard_bytes(history, &no, sizeof no) && set_clipboard_bytes(cloud, &no, sizeof no);
}

// The picture whose formats the clipboard offers, while it offers them,
// and its "HTML Format" payload.
std::shared_ptr<const loaded_picture> offered_picture;
std::string offered_html;

// size bytes made by write straight into the memory the clipboard takes.
template <typename Write>
bool set_clipboard_made(UINT format, std::size_t size, Write write) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return false;
  auto* target = static_cast<std::uint8_t*>(GlobalLock(memory));
  if (!target) {
    GlobalFree(memory);
    return false;
  }
  write(target);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory)) return true;
  GlobalFree(memory);
  return false;
}

void render_png(const loaded_picture& picture) {
  png_readers_seen = true;
  if (auto png = png_for_reader(picture)) set_clipboard_bytes(png_clipboard_format(), png->data(), png->size());
}

// Called while the reader holds the clipboard open, and answered at once:
// the bitmaps are a pass over pixels already decoded.
void render_offered_format(UINT format) {
  // The clipboard keeps "HTML Format" with its terminating zero.
  if (format == html_clipboard_format() && offered_picture)
    set_clipboard_bytes(format, offered_html.c_str(), offered_html.size() + 1);
  if (!offered_picture || !offered_picture->pixels) return;
  const bgra_picture& pixels = *offered_picture->pixels;
  if (format == CF_DIBV5)
    set_clipboard_made(format, dibv5_size(pixels), [&pixels](std::uint8_t* out) { write_dibv5(pixels, out); });
  else if (format == CF_DIB)
    set_clipboard_made(format, dib_size(pixels), [&pixels](std::uint8_t* out) { write_dib(pixels, out); });
  else if (format == png_clipboard_format())
    render_png(*offered_picture);
}

// In the order that readers prefer them.
std::array<UINT, 3> picture_formats() { return {png_clipboard_format(), CF_DIBV5, CF_DIB}; }

// The owner window is going: what it offers must be written now, if the
// clipboard still holds its offer. A PNG not at hand is left out rather
// than encoded, which for a large photo would hold the program's end for
// seconds; the bitmaps keep the picture.
void render_all_offered_formats() {
  clipboard_open clipboard;
  if (!clipboard.is_open() || GetClipboardOwner() != clipboard_owner() || !offered_picture) return;
  render_offered_format(html_clipboard_format());
  if (auto png = png_at_hand(*offered_picture))
    set_clipboard_bytes(png_clipboard_format(), png->data(), png->size());
  render_offered_format(CF_DIBV5);
  render_offered_format(CF_DIB);
}

void forget_offered_picture() {
  offered_picture.reset();
  std::string().swap(offered_html);
}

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

bool write_picture_to_clipboard(const std::string& html_format, const loaded_picture& picture) {
  set_clipboard_renderer({render_offered_format, render_all_offered_formats, forget_offered_picture});
  clipboard_open clipboard;
  if (!clipboard.is_open() || !EmptyClipboard()) return false;
  offered_picture = std::make_shared<const loaded_picture>(picture);
  offered_html = html_format;
  // Every format is offered without its data, so that the first reader's
  // request tells the send that the chat took the picture. Such a call's
  // result tells nothing; whether the clipboard took the offer does.
  SetClipboardData(html_clipboard_format(), nullptr);
  bool written = IsClipboardFormatAvailable(html_clipboard_format()) != FALSE;
  if (picture.pixels)
    for (UINT format : picture_formats()) SetClipboardData(format, nullptr);
  return set_history_marks() && written;
}

send_skip copy_picture_ourselves(const std::wstring& path) {
  loaded_picture picture;
  send_skip why = picture_for_send(path, picture);
  if (why != send_skip::none) return why;
  try {
    if (!write_picture_to_clipboard(build_html_clipboard_format(wide_to_utf8(path)), picture))
      return send_skip::clipboard_not_reached;
  } catch (const std::bad_alloc&) {
    return send_skip::picture_too_large;
  }
  return send_skip::none;
}

// The offered picture formats and their rendering when read.
#include "clipboard/offered_formats_win32.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "clipboard/clipboard_access_win32.h"
#include "clipboard/clipboard_bitmaps.h"
#include "clipboard/file_list_offer_win32.h"
#include "clipboard/prepared_bitmaps_win32.h"
#include "runtime/holders_win32.h"

namespace {

// While the clipboard holds the offer: the picture whose formats it offers
// and its "HTML Format" payload, or the file it offers as a file list.
std::shared_ptr<const loaded_picture> offered_picture;
std::string offered_html;
std::wstring offered_file;

// size bytes made by write straight into the memory the clipboard takes.
template <typename Write>
bool set_clipboard_made(UINT format, std::size_t size, Write write) {
  clipboard_memory memory(size);
  return memory.write(write) && memory.hand_to_clipboard(format);
}

bool render_png(const loaded_picture& picture) {
  auto png = png_for_reader(picture);
  return png && set_clipboard_bytes(png_clipboard_format(), png->data(), png->size());
}

// Called while the reader holds the clipboard open, and answered at once:
// the bitmaps laid out ahead on the worker are handed over as they are,
// others are a pass over pixels already decoded.
bool render_offered_format(UINT format) {
  if (is_file_list_format(format)) return !offered_file.empty() && put_file_list_format(format, offered_file);
  // The clipboard keeps "HTML Format" with its terminating zero.
  if (format == html_clipboard_format() && offered_picture)
    return set_clipboard_bytes(format, offered_html.c_str(), offered_html.size() + 1);
  if (!offered_picture || !offered_picture->pixels) return false;
  const bgra_picture& pixels = *offered_picture->pixels;
  if (format == CF_DIBV5 || format == CF_DIB) {
    note_bitmap_reader(format);
    if (hand_prepared_bitmap(offered_picture->key, offered_picture->stamp, format)) return true;
  }
  if (format == CF_DIBV5)
    return set_clipboard_made(format, dibv5_size(pixels), [&pixels](std::uint8_t* out) { write_dibv5(pixels, out); });
  if (format == CF_DIB)
    return set_clipboard_made(format, dib_size(pixels), [&pixels](std::uint8_t* out) { write_dib(pixels, out); });
  if (format == png_clipboard_format()) return render_png(*offered_picture);
  return false;
}

// In the order that readers prefer them.
std::array<UINT, 3> picture_formats() { return {png_clipboard_format(), CF_DIBV5, CF_DIB}; }

// The owner window is going: what it offers must be written now, if the
// clipboard still holds its offer. A PNG not at hand is left out rather
// than encoded, which for a large photo would hold the program's end for
// seconds; the bitmaps keep the picture.
void render_all_offered_formats() {
  clipboard_open clipboard;
  if (!clipboard.is_open() || GetClipboardOwner() != clipboard_owner()) return;
  if (!offered_file.empty()) {
    for (UINT format : {UINT{CF_HDROP}, file_name_w_clipboard_format(), preferred_drop_effect_clipboard_format()})
      render_offered_format(format);
    return;
  }
  if (!offered_picture) return;
  render_offered_format(html_clipboard_format());
  if (auto png = png_at_hand(*offered_picture))
    set_clipboard_bytes(png_clipboard_format(), png->data(), png->size());
  render_offered_format(CF_DIBV5);
  render_offered_format(CF_DIB);
}

void forget_offered_picture() {
  set_current_offer_serial(0);
  offered_picture.reset();
  std::string().swap(offered_html);
  std::wstring().swap(offered_file);
}

// Each offer replaces the last one's state; its reads are told under a
// serial of its own.
void take_offer() {
  set_clipboard_renderer({render_offered_format, render_all_offered_formats, forget_offered_picture});
  forget_offered_picture();
  set_current_offer_serial(new_offer_serial());
}

}  // namespace

void offer_picture_formats(std::shared_ptr<const loaded_picture> picture, const std::string& html_format) {
  take_offer();
  bool has_pixels = picture && picture->pixels;
  offered_picture = std::move(picture);
  offered_html = html_format;
  // Offered without data: the result of such a call tells nothing. Every
  // format waits for its reader, so that the first request tells the send
  // that the chat took the picture.
  SetClipboardData(html_clipboard_format(), nullptr);
  if (has_pixels)
    for (UINT format : picture_formats()) SetClipboardData(format, nullptr);
}

void offer_file_formats(const std::wstring& path) {
  take_offer();
  offered_file = path;
  offer_file_list();
}

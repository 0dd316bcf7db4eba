#pragma once
// A picture file read and decoded through the program's cache, on any
// thread: the worker loads and makes the compact PNG, the GUI thread looks
// in the cache first and answers a PNG reader with what is at hand.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"
#include "clipboard/picture_cache.h"
#include "clipboard/send_skip.h"

// What one send offers: the pixels, and a PNG where one is at hand (the
// file's own bytes when it is a PNG, or one encoded before).
struct loaded_picture {
  std::string key;  // the path in UTF-8
  file_stamp stamp;
  std::shared_ptr<const bgra_picture> pixels;
  std::shared_ptr<const picture_bytes> png;
};

// The file's size and last-write time; false when there is no such file.
bool stamp_of_file(const std::wstring& path, file_stamp& stamp);

// A picture file as a send found it, once: its path, the path in UTF-8
// (the cache's key and the address the HTML names) and its stamp.
struct picture_file {
  std::wstring path;
  std::string key;
  file_stamp stamp;
};
// False when there is no such file (a folder is none).
bool find_picture_file(const std::wstring& path, picture_file& file);
// Up to size first bytes of the file at path, got of them read; a file
// gone since it was found is a missing one.
send_skip read_file_head(const std::wstring& path, std::uint8_t* head, std::size_t size, std::size_t& got);

// Only from the cache: true when the picture, as stamped, is kept whole,
// or failed before (why then says how).
bool find_loaded_picture(const picture_file& file, loaded_picture& picture, send_skip& why);

// Reads and decodes the file as stamped, keeping what it made, and
// remembers a file that gives no picture for its stamp; a file gone since
// is a missing one. Running out of memory drops the decoded pixels kept
// and is not remembered. COM must be initialised on the calling thread.
send_skip load_picture(const picture_file& file, loaded_picture& picture);
// The same for a file not looked at yet: stamped first.
send_skip load_picture(const std::wstring& path, loaded_picture& picture);

// The PNG of a loaded picture for a reader that asked for "PNG", answered
// at once: its own, or the compact one kept; before that is made, a quick
// (stored, uncompressed) one for a picture of up to 1280 x 1024 pixels,
// made now and kept until the compact one replaces it, or none for a
// larger one. Null when none can be made. The
// first such request sets png_readers_seen.
std::shared_ptr<const picture_bytes> png_for_reader(const loaded_picture& picture);
// Worker, once a reader has asked for "PNG": the compact PNG of a loaded
// picture that has none at hand, kept with it in the cache. cancel, when
// it turns true, cuts it short (nothing is kept).
void make_png_ahead(const loaded_picture& picture, const std::atomic<bool>* cancel);
// Its own or one kept; null when it would have to be encoded.
std::shared_ptr<const picture_bytes> png_at_hand(const loaded_picture& picture);

// Set once a reader has asked for "PNG" (png_for_reader): from then on the
// worker makes the compact PNG of each picture it loads.
extern std::atomic<bool> png_readers_seen;

// The cache behind it all, emptied.
void clear_picture_cache();
// Tests may bound it more tightly (bytes of files kept, bytes of pixels
// kept); it is emptied. file_bytes_bound and decoded_pixels_bound restore it.
void set_picture_cache_bounds(std::size_t file_bytes, std::size_t decoded_pixels);

// Tests may stand in for the decoder (to hold it, or to run out of
// memory); it runs on the thread that loads. nullptr: decode_picture.
enum class decode_result;
using picture_decoder_function = decode_result (*)(const std::vector<std::uint8_t>& bytes, bgra_picture& picture);
void set_picture_decoder(picture_decoder_function decoder);

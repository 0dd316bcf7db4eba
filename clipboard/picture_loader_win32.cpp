// Reading and decoding a picture file through the cache.
#include "clipboard/picture_loader_win32.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <mutex>
#include <new>

#include "clipboard/picture_decoder_win32.h"
#include "clipboard/compact_png.h"
#include "clipboard/prepared_bitmaps_win32.h"
#include "clipboard/quick_png.h"
#include "runtime/allocation_may_fail.h"
#include "runtime/holders_win32.h"
#include "runtime/long_path_win32.h"
#include "runtime/wide_text_win32.h"

std::atomic<bool> png_readers_seen{false};

namespace {

picture_cache cache;
std::mutex cache_lock;  // the worker and the GUI thread both use the cache
// The decoded pixels' bound as set; the bitmaps laid out ahead take from it.
std::size_t pixels_bound = decoded_pixels_bound;
std::atomic<picture_decoder_function> decoder_seam{nullptr};

// A file larger than this cannot hold a picture within the bound worth
// reading: even an uncompressed BMP of the largest picture is smaller.
constexpr std::uint64_t largest_picture_file = largest_picture_pixels * 4 + (1u << 20);

send_skip read_open_file(HANDLE file, picture_bytes& bytes) {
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

// A file gone since its stamp was taken is a missing one.
send_skip open_picture_file(const std::wstring& path, kernel_handle& file) {
  file.reset(CreateFileW(long_path_form(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file) return send_skip::none;
  return GetLastError() == ERROR_FILE_NOT_FOUND ? send_skip::missing_file : send_skip::unreadable_picture;
}

send_skip read_whole_file(const std::wstring& path, picture_bytes& bytes) {
  kernel_handle file;
  send_skip why = open_picture_file(path, file);
  return why == send_skip::none ? read_open_file(file.get(), bytes) : why;
}

send_skip skip_of(decode_result result) {
  switch (result) {
    case decode_result::decoded: return send_skip::none;
    case decode_result::too_large: return send_skip::picture_too_large;
    case decode_result::out_of_memory: return send_skip::out_of_memory;
    default: return send_skip::unreadable_picture;
  }
}

void remember_failure(const loaded_picture& picture, send_skip why) {
  std::lock_guard<std::mutex> hold(cache_lock);
  cache_keep_failure(cache, picture.key, picture.stamp, why);
}

// The file's bytes, from the cache or the disk.
send_skip file_bytes(const std::wstring& path, loaded_picture& picture,
                     std::shared_ptr<const picture_bytes>& bytes) {
  if (bytes) return send_skip::none;
  auto read = std::make_shared<picture_bytes>();
  send_skip why = read_whole_file(path, *read);
  if (why == send_skip::picture_too_large) remember_failure(picture, why);
  if (why != send_skip::none) return why;
  bytes = read;
  std::lock_guard<std::mutex> hold(cache_lock);
  cache_keep_file(cache, picture.key, picture.stamp, bytes);
  return send_skip::none;
}

send_skip decode_file(const picture_bytes& bytes, loaded_picture& picture) {
  auto decoded = std::make_shared<bgra_picture>();
  picture_decoder_function decode = decoder_seam.load();
  decode_result result = decode ? decode(bytes, *decoded) : decode_picture(bytes, *decoded);
  if (result == decode_result::out_of_memory) {
    clear_picture_cache();  // what is kept may be what left no room
    return send_skip::out_of_memory;
  }
  if (result != decode_result::decoded) {
    remember_failure(picture, skip_of(result));
    return skip_of(result);
  }
  picture.pixels = decoded;
  std::lock_guard<std::mutex> hold(cache_lock);
  // The bitmaps laid out ahead count against the decoded pictures' bound.
  cache.pixels.bound = pixels_bound - std::min(prepared_bitmap_bytes(), pixels_bound / 2);
  cache_keep_pixels(cache, picture.key, picture.stamp, picture.pixels);
  return send_skip::none;
}

// The cache's lookups below are made with cache_lock held.

// The failure remembered for the picture's file, or its bytes and pixels
// as far as they are kept.
send_skip find_kept_parts(loaded_picture& picture, std::shared_ptr<const picture_bytes>& bytes) {
  send_skip failed = cache_find_failure(cache, picture.key, picture.stamp);
  if (failed != send_skip::none) return failed;
  bytes = store_find(cache.files, picture.key, picture.stamp);
  picture.pixels = store_find(cache.pixels, picture.key, picture.stamp);
  return send_skip::none;
}

// A PNG file is its own PNG; for any other, one made before, if kept.
std::shared_ptr<const picture_bytes> find_kept_png(const loaded_picture& picture,
                                                   const std::shared_ptr<const picture_bytes>& bytes) {
  if (bytes && is_png(*bytes)) return bytes;
  return store_find(cache.files, encoded_png_key(picture.key), picture.stamp);
}

// The quick PNG made for a reader before the compact one, kept beside it
// until that is made ("#" is in no path either).
std::string quick_png_key(const std::string& key) { return encoded_png_key(key) + "#quick"; }

// The compact PNG kept, else the quick one.
std::shared_ptr<const picture_bytes> kept_png(const loaded_picture& picture) {
  std::lock_guard<std::mutex> hold(cache_lock);
  if (auto compact = find_kept_png(picture, nullptr)) return compact;
  return store_find(cache.files, quick_png_key(picture.key), picture.stamp);
}

// A reader asking before the compact PNG is made gets the quick one, made
// in one pass (about 35 ms of CPU a megapixel for the i686 program under
// Wine), for a picture this small, within 50 ms; a larger one gets none,
// and reads the bitmap it is offered beside.
constexpr std::size_t quick_png_largest_pixels = 1280 * 1024;

send_skip load_stamped(const std::wstring& path, loaded_picture& picture) {
  std::shared_ptr<const picture_bytes> bytes;
  {
    std::lock_guard<std::mutex> hold(cache_lock);
    send_skip failed = find_kept_parts(picture, bytes);
    if (failed != send_skip::none) return failed;
  }
  send_skip why = file_bytes(path, picture, bytes);
  if (why == send_skip::none && !picture.pixels) why = decode_file(*bytes, picture);
  if (why != send_skip::none) return why;
  std::lock_guard<std::mutex> hold(cache_lock);
  picture.png = find_kept_png(picture, bytes);
  return send_skip::none;
}

}  // namespace

bool stamp_of_file(const std::wstring& path, file_stamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(long_path_form(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  stamp.last_write = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                     data.ftLastWriteTime.dwLowDateTime;
  return true;
}

bool find_picture_file(const std::wstring& path, picture_file& file) {
  if (!stamp_of_file(path, file.stamp)) return false;
  file.path = path;
  file.key = wide_to_utf8(path);
  return true;
}

send_skip read_file_head(const std::wstring& path, std::uint8_t* head, std::size_t size, std::size_t& got) {
  got = 0;
  kernel_handle file;
  send_skip why = open_picture_file(path, file);
  if (why != send_skip::none) return why;
  DWORD read = 0;
  if (!ReadFile(file.get(), head, static_cast<DWORD>(size), &read, nullptr)) return send_skip::unreadable_picture;
  got = read;
  return send_skip::none;
}

bool find_loaded_picture(const picture_file& file, loaded_picture& picture, send_skip& why) {
  picture.key = file.key;
  picture.stamp = file.stamp;
  std::lock_guard<std::mutex> hold(cache_lock);
  std::shared_ptr<const picture_bytes> bytes;
  why = find_kept_parts(picture, bytes);
  if (why != send_skip::none) return true;
  if (!bytes || !picture.pixels) return false;
  picture.png = find_kept_png(picture, bytes);
  return !png_readers_seen || picture.png;
}

send_skip load_picture(const std::wstring& path, loaded_picture& picture) {
  picture_file file;
  if (!find_picture_file(path, file)) {
    picture = loaded_picture{wide_to_utf8(path), {}, nullptr, nullptr};
    return send_skip::missing_file;
  }
  return load_picture(file, picture);
}

send_skip load_picture(const picture_file& file, loaded_picture& picture) {
  picture = loaded_picture{file.key, file.stamp, nullptr, nullptr};
  try {
    allocation_may_fail picture_sized;
    return load_stamped(file.path, picture);
  } catch (const std::bad_alloc&) {
    picture.pixels.reset();
    clear_picture_cache();  // what is kept may be what left no room
    return send_skip::out_of_memory;
  }
}

std::shared_ptr<const picture_bytes> png_at_hand(const loaded_picture& picture) {
  return picture.png ? picture.png : kept_png(picture);
}

std::shared_ptr<const picture_bytes> png_for_reader(const loaded_picture& picture) {
  png_readers_seen = true;
  if (auto at_hand = png_at_hand(picture)) return at_hand;
  if (!picture.pixels || std::size_t{picture.pixels->width} * picture.pixels->height > quick_png_largest_pixels)
    return nullptr;
  try {
    allocation_may_fail picture_sized;
    auto quick = std::make_shared<picture_bytes>(make_quick_png(*picture.pixels));
    if (quick->empty()) return nullptr;
    std::lock_guard<std::mutex> hold(cache_lock);
    cache_keep_file(cache, quick_png_key(picture.key), picture.stamp, quick);
    return quick;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void make_png_ahead(const loaded_picture& picture, const std::atomic<bool>* cancel) {
  if (!png_readers_seen || !picture.pixels || picture.png) return;  // its own, or the compact one
  {
    std::lock_guard<std::mutex> hold(cache_lock);
    if (find_kept_png(picture, nullptr)) return;
  }
  try {
    allocation_may_fail picture_sized;
    auto compact = std::make_shared<picture_bytes>(make_compact_png(*picture.pixels, {}, cancel));
    if (compact->empty()) return;
    std::lock_guard<std::mutex> hold(cache_lock);
    cache_keep_file(cache, encoded_png_key(picture.key), picture.stamp, std::move(compact));
    // The quick one it replaces goes.
    store_keep(cache.files, quick_png_key(picture.key), picture.stamp, std::shared_ptr<const picture_bytes>(), 0);
  } catch (const std::bad_alloc&) {
    // None kept: a reader gets the quick one or none, as before it is made.
  }
}

void clear_picture_cache() {
  std::lock_guard<std::mutex> hold(cache_lock);
  cache_clear(cache);
}

void set_picture_cache_bounds(std::size_t file_bytes, std::size_t decoded_pixels) {
  std::lock_guard<std::mutex> hold(cache_lock);
  cache_clear(cache);
  cache.files.bound = file_bytes;
  cache.pixels.bound = pixels_bound = decoded_pixels;
}

void set_picture_decoder(picture_decoder_function decoder) { decoder_seam = decoder; }

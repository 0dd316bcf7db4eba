// The cache of files' bytes, decoded pictures and failures.
#include "clipboard/picture_cache.h"

std::string encoded_png_key(const std::string& key) { return key + "?png"; }

void cache_keep_file(picture_cache& cache, const std::string& key, const file_stamp& stamp,
                     std::shared_ptr<const picture_bytes> bytes) {
  // A null value counts 0. store_keep then drops any entry under key and keeps nothing.
  std::size_t size = bytes ? bytes->size() : 0;
  store_keep(cache.files, key, stamp, std::move(bytes), size);
}

void cache_keep_pixels(picture_cache& cache, const std::string& key, const file_stamp& stamp,
                       std::shared_ptr<const bgra_picture> pixels) {
  std::size_t size = pixels ? pixels->pixels.size() : 0;
  store_keep(cache.pixels, key, stamp, std::move(pixels), size);
}

void cache_keep_failure(picture_cache& cache, const std::string& key, const file_stamp& stamp,
                        send_skip why) {
  // Each failure counts 1, so the failures' bound is a number of entries, 4096.
  store_keep(cache.failures, key, stamp, std::make_shared<const send_skip>(why), 1);
}

send_skip cache_find_failure(picture_cache& cache, const std::string& key, const file_stamp& stamp) {
  auto found = store_find(cache.failures, key, stamp);
  // send_skip::none doubles as "no failure remembered". It is never stored as a failure by the
  // loader's paths.
  return found ? *found : send_skip::none;
}

void cache_clear(picture_cache& cache) {
  store_clear(cache.files);
  store_clear(cache.pixels);
  store_clear(cache.failures);
}

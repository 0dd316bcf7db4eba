#pragma once
// What a run keeps of its pictures so that a long run reads and decodes
// each file once: the files' compressed bytes (and the PNGs encoded for
// readers of "PNG"), the decoded pixels, and the files that gave no
// picture. Each kind is bounded on its own and drops its least recently
// used entries first; a range of a thousand 12 MP photos keeps only what
// fits. An entry counts only while its file keeps the size and last-write
// time it was read with. Keys are paths in UTF-8. Portable, not locked.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"
#include "clipboard/send_skip.h"

struct file_stamp {
  std::uint64_t size = 0;
  std::uint64_t last_write = 0;
  bool operator==(const file_stamp& other) const {
    return size == other.size && last_write == other.last_write;
  }
};

// Compressed bytes: a 12 MP JPEG is about 4 MB, a 1280 x 960 one 250 KB.
constexpr std::size_t file_bytes_bound = 64u << 20;
// Decoded BGRA: four 12 MP photos (48 MB each), a thousand small ones.
// With the file bytes, the picture on offer and one being decoded, this
// stays far inside a 32-bit process's 2 GB.
constexpr std::size_t decoded_pixels_bound = 192u << 20;
// Files that gave no picture, remembered so that each costs one attempt.
constexpr std::size_t remembered_failures_bound = 4096;

// One kind of entry, bounded by the sum of the sizes its entries are kept
// with.
template <typename Value>
struct lru_store {
  struct entry {
    std::string key;
    file_stamp stamp;
    std::shared_ptr<const Value> value;
    std::size_t size;
  };
  explicit lru_store(std::size_t bound) : bound(bound) {}
  std::size_t bound;
  std::size_t size = 0;
  std::list<entry> entries;  // most recently used first
  std::unordered_map<std::string, typename std::list<entry>::iterator> by_key;
};

template <typename Value>
void store_drop(lru_store<Value>& store, typename std::list<typename lru_store<Value>::entry>::iterator at) {
  store.size -= at->size;
  store.by_key.erase(at->key);
  store.entries.erase(at);
}

// The value kept for key while its file has this stamp, marked as just
// used; nothing otherwise (a changed file's entry is dropped).
template <typename Value>
std::shared_ptr<const Value> store_find(lru_store<Value>& store, const std::string& key,
                                        const file_stamp& stamp) {
  auto found = store.by_key.find(key);
  if (found == store.by_key.end()) return nullptr;
  auto at = found->second;
  if (!(at->stamp == stamp)) {
    store_drop(store, at);
    return nullptr;
  }
  store.entries.splice(store.entries.begin(), store.entries, at);
  return at->value;
}

// Keeps value for key, replacing what was there, then drops the least
// recently used entries until the store fits its bound. A value larger
// than the bound is not kept and pushes nothing out.
template <typename Value>
void store_keep(lru_store<Value>& store, const std::string& key, const file_stamp& stamp,
                std::shared_ptr<const Value> value, std::size_t size) {
  auto found = store.by_key.find(key);
  if (found != store.by_key.end()) store_drop(store, found->second);
  if (!value || size > store.bound) return;
  // Nothing changes when an allocation fails: a picture's allocation may
  // throw to its caller, which goes on with the cache.
  store.entries.push_front({key, stamp, std::move(value), size});
  try {
    store.by_key[key] = store.entries.begin();
  } catch (...) {
    store.entries.pop_front();
    throw;
  }
  store.size += size;
  while (store.size > store.bound) store_drop(store, std::prev(store.entries.end()));
}

template <typename Value>
void store_clear(lru_store<Value>& store) {
  store.entries.clear();
  store.by_key.clear();
  store.size = 0;
}

using picture_bytes = std::vector<std::uint8_t>;

struct picture_cache {
  lru_store<picture_bytes> files{file_bytes_bound};
  lru_store<bgra_picture> pixels{decoded_pixels_bound};
  lru_store<send_skip> failures{remembered_failures_bound};  // each counts 1
};

// The key of the PNG encoded from the picture at key ("?" is in no path).
std::string encoded_png_key(const std::string& key);

void cache_keep_file(picture_cache& cache, const std::string& key, const file_stamp& stamp,
                     std::shared_ptr<const picture_bytes> bytes);
void cache_keep_pixels(picture_cache& cache, const std::string& key, const file_stamp& stamp,
                       std::shared_ptr<const bgra_picture> pixels);
void cache_keep_failure(picture_cache& cache, const std::string& key, const file_stamp& stamp,
                        send_skip why);
// The failure remembered for key at this stamp; send_skip::none when none.
send_skip cache_find_failure(picture_cache& cache, const std::string& key, const file_stamp& stamp);
void cache_clear(picture_cache& cache);

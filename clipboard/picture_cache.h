#pragma once
// Pictures made ready for the clipboard, kept per path so that a long run
// decodes each file once. An entry counts only while its file keeps the
// size and last-write time it was read with. Bounded by bytes; the least
// recently used entries go first. Portable.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct file_stamp {
  std::uint64_t size = 0;
  std::uint64_t last_write = 0;
  bool operator==(const file_stamp& other) const {
    return size == other.size && last_write == other.last_write;
  }
};

// What the clipboard copy writes, besides the HTML Format.
struct ready_picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> png;    // "PNG"
  std::vector<std::uint8_t> dibv5;  // CF_DIBV5
  std::vector<std::uint8_t> dib;    // CF_DIB
  std::size_t bytes() const { return png.size() + dibv5.size() + dib.size(); }
};

constexpr std::size_t picture_cache_default_bound = 64u << 20;

struct picture_cache {
  struct entry {
    std::string path;
    file_stamp stamp;
    std::shared_ptr<const ready_picture> picture;
  };
  std::size_t bound = picture_cache_default_bound;
  std::size_t bytes = 0;
  std::list<entry> entries;  // most recently used first
  std::unordered_map<std::string, std::list<entry>::iterator> by_path;
};

// The picture kept for path when its file still has this stamp, marked as
// just used; nothing otherwise (a changed file's entry is dropped).
std::shared_ptr<const ready_picture> cache_find(picture_cache& cache, const std::string& path,
                                                const file_stamp& stamp);
// Keeps picture for path, replacing what was there, then drops the least
// recently used entries until the cache fits its bound. A picture larger
// than the bound is not kept.
void cache_keep(picture_cache& cache, const std::string& path, const file_stamp& stamp,
                std::shared_ptr<const ready_picture> picture);
void cache_clear(picture_cache& cache);

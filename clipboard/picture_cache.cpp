#include "clipboard/picture_cache.h"

namespace {

void drop(picture_cache& cache, std::list<picture_cache::entry>::iterator at) {
  cache.bytes -= at->picture->bytes();
  cache.by_path.erase(at->path);
  cache.entries.erase(at);
}

}  // namespace

std::shared_ptr<const ready_picture> cache_find(picture_cache& cache, const std::string& path,
                                                const file_stamp& stamp) {
  auto found = cache.by_path.find(path);
  if (found == cache.by_path.end()) return nullptr;
  auto at = found->second;
  if (!(at->stamp == stamp)) {
    drop(cache, at);
    return nullptr;
  }
  cache.entries.splice(cache.entries.begin(), cache.entries, at);
  return at->picture;
}

void cache_keep(picture_cache& cache, const std::string& path, const file_stamp& stamp,
                std::shared_ptr<const ready_picture> picture) {
  auto found = cache.by_path.find(path);
  if (found != cache.by_path.end()) drop(cache, found->second);
  if (!picture || picture->bytes() > cache.bound) return;
  cache.entries.push_front({path, stamp, picture});
  cache.by_path[path] = cache.entries.begin();
  cache.bytes += picture->bytes();
  while (cache.bytes > cache.bound) drop(cache, std::prev(cache.entries.end()));
}

void cache_clear(picture_cache& cache) {
  cache.entries.clear();
  cache.by_path.clear();
  cache.bytes = 0;
}

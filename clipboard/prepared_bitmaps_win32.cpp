/*
 * Keeps bitmap memory laid out by the worker until the GUI thread hands it to the clipboard, with
 * one mutex guarding the list both threads touch. prepare_bitmaps checks under the lock which
 * wanted formats are missing, lays each out unlocked, then keep stores it and trims the list to
 * two pictures. hand_prepared_bitmap takes an entry out of the list before handing it over, so
 * each laid-out block reaches the clipboard at most once.
 */
#include "clipboard/prepared_bitmaps_win32.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "runtime/allocation_may_fail.h"
#include "runtime/holders_win32.h"

namespace {

// Set from the GUI thread and read by the worker; only ever set to true, and drop_prepared_bitmaps
// leaves them as they are.
std::atomic<bool> dib_readers_seen{false}, dibv5_readers_seen{false};

// One format of one picture; a picture is its key and stamp together, so a file rewritten under
// the same path counts as another picture.
struct prepared {
  std::string key;
  file_stamp stamp;
  UINT format = 0;
  std::unique_ptr<clipboard_memory> memory;
  std::size_t size = 0;
};

std::mutex lock;
std::deque<prepared> ready;  // oldest first
// The sum of size over ready, kept in step at every push and removal.
std::size_t held = 0;
// The picture on offer and the next one.
constexpr std::size_t pictures_held = 2;

bool has(const std::string& key, const file_stamp& stamp, UINT format) {
  for (const prepared& p : ready)
    if (p.format == format && p.key == key && p.stamp == stamp) return true;
  return false;
}

// Counts distinct key-and-stamp pairs, not entries: for A's CF_DIB, A's CF_DIBV5 and B's CF_DIB
// the count is 2.
std::size_t pictures_in(const std::deque<prepared>& entries) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j)
      seen = entries[j].key == entries[i].key && entries[j].stamp == entries[i].stamp;
    count += !seen;
  }
  return count;
}

// Laid out outside the lock: the GUI thread may take another meanwhile.
template <typename Write>
std::unique_ptr<clipboard_memory> laid_out(std::size_t size, Write write) {
  // Null when the write fails; a failed allocation throws bad_alloc, which prepare_bitmaps
  // catches.
  auto memory = std::make_unique<clipboard_memory>(size);
  if (!memory->write(write)) return nullptr;
  return memory;
}

void keep(const std::string& key, const file_stamp& stamp, UINT format, std::unique_ptr<clipboard_memory> memory,
          std::size_t size) {
  std::lock_guard<std::mutex> hold(lock);
  // The earlier check in prepare_bitmaps ran before the unlocked layout, so an equal entry may
  // have been stored since; the new memory is then freed as its unique_ptr goes out of scope.
  if (has(key, stamp, format)) return;
  ready.push_back({key, stamp, format, std::move(memory), size});
  held += size;
  // Drops the oldest entries until at most two pictures remain. With A's two formats and B's
  // CF_DIB kept and C's CF_DIB pushed, popping A's CF_DIB still leaves three pictures, and popping
  // A's CF_DIBV5 leaves B and C.
  while (pictures_in(ready) > pictures_held) {
    held -= ready.front().size;
    ready.pop_front();
  }
}

}  // namespace

void note_bitmap_reader(UINT format) {
  if (format == CF_DIB) dib_readers_seen = true;
  if (format == CF_DIBV5) dibv5_readers_seen = true;
}

void prepare_bitmaps(const std::string& key, const file_stamp& stamp, const bgra_picture& pixels) {
  // Read once before locking; a reader noted after this point only takes effect for the next
  // picture.
  bool want_dib = dib_readers_seen, want_dibv5 = dibv5_readers_seen;
  {
    std::lock_guard<std::mutex> hold(lock);
    want_dib = want_dib && !has(key, stamp, CF_DIB);
    want_dibv5 = want_dibv5 && !has(key, stamp, CF_DIBV5);
  }
  try {
    // A bad_alloc in the second layout ends the call, but a CF_DIB already kept stays kept.
    allocation_may_fail picture_sized;
    if (want_dib) {
      const std::size_t size = dib_size(pixels);
      if (auto memory = laid_out(size, [&pixels](std::uint8_t* out) { write_dib(pixels, out); }))
        keep(key, stamp, CF_DIB, std::move(memory), size);
    }
    if (want_dibv5) {
      const std::size_t size = dibv5_size(pixels);
      if (auto memory = laid_out(size, [&pixels](std::uint8_t* out) { write_dibv5(pixels, out); }))
        keep(key, stamp, CF_DIBV5, std::move(memory), size);
    }
  } catch (const std::bad_alloc&) {
    // Nothing laid out: the render lays it out when asked, as before.
  }
}

// The entry leaves the list before the handover, so a second request for the same picture and
// format gets false.
bool hand_prepared_bitmap(const std::string& key, const file_stamp& stamp, UINT format) {
  std::unique_ptr<clipboard_memory> memory;
  {
    std::lock_guard<std::mutex> hold(lock);
    for (auto at = ready.begin(); at != ready.end(); ++at)
      if (at->format == format && at->key == key && at->stamp == stamp) {
        memory = std::move(at->memory);
        held -= at->size;
        ready.erase(at);
        break;
      }
  }
  return memory && memory->hand_to_clipboard(format);
}

std::size_t prepared_bitmap_bytes() {
  std::lock_guard<std::mutex> hold(lock);
  return held;
}

// held is reset together with ready, so prepared_bitmap_bytes then returns 0.
void drop_prepared_bitmaps() {
  std::lock_guard<std::mutex> hold(lock);
  ready.clear();
  held = 0;
}

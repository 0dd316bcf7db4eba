#include "clipboard/picture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::shared_ptr<const picture_bytes> file_of(std::size_t size, std::uint8_t tag = 0) {
  return std::make_shared<const picture_bytes>(size, tag);
}

std::shared_ptr<const bgra_picture> pixels_of(std::size_t size, std::uint32_t tag = 0) {
  return std::make_shared<const bgra_picture>(bgra_picture{tag, 1, std::vector<std::uint8_t>(size)});
}

const file_stamp stamp{100, 5000};

TEST(PictureCache, GivesBackWhatItKeptWhileTheFileIsUnchanged) {
  picture_cache cache;
  auto file = file_of(10);
  auto pixels = pixels_of(40);
  cache_keep_file(cache, "C:\\1.jpg", stamp, file);
  cache_keep_pixels(cache, "C:\\1.jpg", stamp, pixels);
  EXPECT_EQ(store_find(cache.files, "C:\\1.jpg", stamp), file);
  EXPECT_EQ(store_find(cache.pixels, "C:\\1.jpg", stamp), pixels);
  EXPECT_EQ(store_find(cache.files, "C:\\2.jpg", stamp), nullptr);
  EXPECT_EQ(store_find(cache.pixels, "C:\\2.jpg", stamp), nullptr);
  EXPECT_EQ(cache.files.size, 10u);
  EXPECT_EQ(cache.pixels.size, 40u);
}

struct change_case {
  const char* name;
  file_stamp now;
};

class PictureCacheChangedFile : public ::testing::TestWithParam<change_case> {};

// A file rewritten in place must be read and decoded anew: its old entries
// are dropped and their bytes no longer count, its remembered failure is
// forgotten, and a fresh picture takes its place.
TEST_P(PictureCacheChangedFile, EntriesAreDroppedAndRefreshed) {
  picture_cache cache;
  cache_keep_file(cache, "C:\\1.jpg", stamp, file_of(10));
  cache_keep_pixels(cache, "C:\\1.jpg", stamp, pixels_of(40, 1));
  cache_keep_failure(cache, "C:\\2.jpg", stamp, send_skip::unreadable_picture);
  const file_stamp now = GetParam().now;
  EXPECT_EQ(store_find(cache.files, "C:\\1.jpg", now), nullptr);
  EXPECT_EQ(store_find(cache.pixels, "C:\\1.jpg", now), nullptr);
  EXPECT_EQ(cache_find_failure(cache, "C:\\2.jpg", now), send_skip::none);
  EXPECT_EQ(cache.files.size, 0u);
  EXPECT_EQ(cache.pixels.size, 0u);
  cache_keep_pixels(cache, "C:\\1.jpg", now, pixels_of(12, 2));
  auto found = store_find(cache.pixels, "C:\\1.jpg", now);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->width, 2u);
  EXPECT_EQ(cache.pixels.size, 12u);
  EXPECT_EQ(store_find(cache.pixels, "C:\\1.jpg", stamp), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Changes, PictureCacheChangedFile,
                         ::testing::Values(change_case{"Size", {101, 5000}},
                                           change_case{"LastWrite", {100, 5001}},
                                           change_case{"Both", {7, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Over its bound, the entry used least recently goes first; a lookup counts
// as a use. Each kind keeps to its own bound: many pixels push out no file
// bytes, and the other way round.
TEST(PictureCache, EachKindEvictsItsLeastRecentlyUsedToStayInItsOwnBound) {
  picture_cache cache;
  cache.files.bound = 30;
  cache.pixels.bound = 100;
  for (const char* key : {"a", "b", "c"}) {
    cache_keep_file(cache, key, stamp, file_of(10));
    cache_keep_pixels(cache, key, stamp, pixels_of(30));
  }
  ASSERT_NE(store_find(cache.files, "a", stamp), nullptr);
  ASSERT_NE(store_find(cache.pixels, "a", stamp), nullptr);
  cache_keep_file(cache, "d", stamp, file_of(10));
  EXPECT_EQ(store_find(cache.files, "b", stamp), nullptr);
  for (const char* key : {"a", "c", "d"}) EXPECT_NE(store_find(cache.files, key, stamp), nullptr) << key;
  EXPECT_EQ(cache.files.size, 30u);
  for (const char* key : {"a", "b", "c"}) EXPECT_NE(store_find(cache.pixels, key, stamp), nullptr) << key;

  cache_keep_pixels(cache, "d", stamp, pixels_of(30));  // 120 > 100: "a" is now the oldest
  EXPECT_EQ(store_find(cache.pixels, "a", stamp), nullptr);
  for (const char* key : {"b", "c", "d"}) EXPECT_NE(store_find(cache.pixels, key, stamp), nullptr) << key;
  EXPECT_EQ(cache.pixels.size, 90u);
  EXPECT_NE(store_find(cache.files, "a", stamp), nullptr);  // its bytes stay
}

// A picture larger than the whole bound is used once and not kept, and
// does not push out what is there; an entry in use stays valid when evicted.
TEST(PictureCache, PictureLargerThanTheBoundIsNotKept) {
  picture_cache cache;
  cache.pixels.bound = 30;
  cache_keep_pixels(cache, "a", stamp, pixels_of(10));
  auto held = store_find(cache.pixels, "a", stamp);
  cache_keep_pixels(cache, "huge", stamp, pixels_of(31));
  EXPECT_EQ(store_find(cache.pixels, "huge", stamp), nullptr);
  EXPECT_NE(store_find(cache.pixels, "a", stamp), nullptr);
  cache_keep_pixels(cache, "b", stamp, pixels_of(25));
  EXPECT_EQ(store_find(cache.pixels, "a", stamp), nullptr);
  EXPECT_EQ(held->pixels.size(), 10u);
  EXPECT_EQ(cache.pixels.size, 25u);
}

// A failure is remembered for the file as it was; the encoded PNG of a
// picture is kept apart from the file's own bytes.
TEST(PictureCache, FailuresAndEncodedPngsHaveKeysOfTheirOwn) {
  picture_cache cache;
  cache_keep_failure(cache, "bad.jpg", stamp, send_skip::picture_too_large);
  EXPECT_EQ(cache_find_failure(cache, "bad.jpg", stamp), send_skip::picture_too_large);
  EXPECT_EQ(cache_find_failure(cache, "good.jpg", stamp), send_skip::none);
  cache_keep_file(cache, "a.jpg", stamp, file_of(3, 1));
  cache_keep_file(cache, encoded_png_key("a.jpg"), stamp, file_of(5, 2));
  EXPECT_EQ(store_find(cache.files, "a.jpg", stamp)->at(0), 1);
  EXPECT_EQ(store_find(cache.files, encoded_png_key("a.jpg"), stamp)->at(0), 2);
  EXPECT_EQ(cache.files.size, 8u);
  cache_clear(cache);
  EXPECT_EQ(cache_find_failure(cache, "bad.jpg", stamp), send_skip::none);
  EXPECT_EQ(cache.files.size + cache.pixels.size, 0u);
}

// A long run over more distinct failures than the bound keeps the newest.
TEST(PictureCache, RemembersOnlySoManyFailures) {
  picture_cache cache;
  for (std::size_t n = 0; n <= remembered_failures_bound; ++n)
    cache_keep_failure(cache, std::to_string(n), stamp, send_skip::unreadable_picture);
  EXPECT_EQ(cache.failures.entries.size(), remembered_failures_bound);
  EXPECT_EQ(cache_find_failure(cache, "0", stamp), send_skip::none);
  EXPECT_EQ(cache_find_failure(cache, std::to_string(remembered_failures_bound), stamp),
            send_skip::unreadable_picture);
}

}  // namespace

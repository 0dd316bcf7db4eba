#include "clipboard/picture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::shared_ptr<const ready_picture> picture_of(std::size_t bytes, std::uint32_t tag = 0) {
  auto picture = std::make_shared<ready_picture>();
  picture->png.assign(bytes, 0);
  picture->width = tag;
  return picture;
}

const file_stamp stamp{100, 5000};

TEST(PictureCache, GivesBackWhatItKeptWhileTheFileIsUnchanged) {
  picture_cache cache;
  auto kept = picture_of(10);
  cache_keep(cache, "C:\\1.jpg", stamp, kept);
  EXPECT_EQ(cache_find(cache, "C:\\1.jpg", stamp), kept);
  EXPECT_EQ(cache_find(cache, "C:\\2.jpg", stamp), nullptr);
}

struct change_case {
  const char* name;
  file_stamp now;
};

class PictureCacheChangedFile : public ::testing::TestWithParam<change_case> {};

// A file rewritten in place must be decoded anew: its old entry is dropped
// and its bytes no longer count, and a fresh picture takes its place.
TEST_P(PictureCacheChangedFile, EntryIsDroppedAndRefreshed) {
  picture_cache cache;
  cache_keep(cache, "C:\\1.jpg", stamp, picture_of(10, 1));
  EXPECT_EQ(cache_find(cache, "C:\\1.jpg", GetParam().now), nullptr);
  EXPECT_EQ(cache.bytes, 0u);
  cache_keep(cache, "C:\\1.jpg", GetParam().now, picture_of(12, 2));
  auto found = cache_find(cache, "C:\\1.jpg", GetParam().now);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->width, 2u);
  EXPECT_EQ(cache.bytes, 12u);
  EXPECT_EQ(cache_find(cache, "C:\\1.jpg", stamp), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Changes, PictureCacheChangedFile,
                         ::testing::Values(change_case{"Size", {101, 5000}},
                                           change_case{"LastWrite", {100, 5001}},
                                           change_case{"Both", {7, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Over its bound, the entry used least recently goes first; a lookup counts
// as a use.
TEST(PictureCache, EvictsTheLeastRecentlyUsedToStayInItsBound) {
  picture_cache cache;
  cache.bound = 30;
  cache_keep(cache, "a", stamp, picture_of(10));
  cache_keep(cache, "b", stamp, picture_of(10));
  cache_keep(cache, "c", stamp, picture_of(10));
  ASSERT_NE(cache_find(cache, "a", stamp), nullptr);
  cache_keep(cache, "d", stamp, picture_of(10));
  EXPECT_EQ(cache_find(cache, "b", stamp), nullptr);
  EXPECT_NE(cache_find(cache, "a", stamp), nullptr);
  EXPECT_NE(cache_find(cache, "c", stamp), nullptr);
  EXPECT_NE(cache_find(cache, "d", stamp), nullptr);
  EXPECT_EQ(cache.bytes, 30u);
}

// A picture larger than the whole cache is used once and not kept, and
// does not push out what is there; an entry in use stays valid when evicted.
TEST(PictureCache, PictureLargerThanTheBoundIsNotKept) {
  picture_cache cache;
  cache.bound = 30;
  cache_keep(cache, "a", stamp, picture_of(10));
  auto held = cache_find(cache, "a", stamp);
  cache_keep(cache, "huge", stamp, picture_of(31));
  EXPECT_EQ(cache_find(cache, "huge", stamp), nullptr);
  EXPECT_NE(cache_find(cache, "a", stamp), nullptr);
  cache_keep(cache, "b", stamp, picture_of(25));
  EXPECT_EQ(cache_find(cache, "a", stamp), nullptr);
  EXPECT_EQ(held->png.size(), 10u);
  EXPECT_EQ(cache.bytes, 25u);
}

}  // namespace

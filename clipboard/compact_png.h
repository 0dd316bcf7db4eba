#pragma once
// A compressed PNG of a decoded picture, small enough for a chat to upload
// and cheap enough to make on the worker while a send waits: 8-bit RGB when
// every pixel is opaque, RGBA otherwise; rows filtered as the picture's
// kind wants (see compact_png_settings). The deflate level follows the
// picture: level 1 for photos, where matches are rare and a higher level
// costs several times the time for a few per cent; 4 or 6 for drawings and
// flat areas, which level 1 leaves up to three times larger and which any
// level deflates quickly. Portable.
#include <atomic>
#include <cstdint>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"

// How the encoder works; the defaults are the program's, the benchmark
// also tries others. level -1: by the share of zero bytes in a sample of
// filtered rows. filter -1: for a photo, the filter most sampled rows take,
// for every row; otherwise each row's own choice. -2: each row's own
// choice always. 0 to 4: that one filter for every row. A row's own
// choice is the filter whose bytes sum smallest as signed values.
// strategy: zlib's (Z_DEFAULT_STRATEGY 0, Z_FILTERED 1, Z_HUFFMAN_ONLY 2,
// Z_RLE 3).
struct compact_png_settings {
  int level = -1;
  int strategy = 0;
  int filter = -1;
};

// Empty for a picture without pixels, whose pixel bytes do not match its
// size, when zlib fails (memory), or when cancel turned true (checked at
// every row: a 12 MP photo takes seconds).
std::vector<std::uint8_t> make_compact_png(const bgra_picture& picture, const compact_png_settings& settings = {},
                                           const std::atomic<bool>* cancel = nullptr);


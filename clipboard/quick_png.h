#pragma once
// A PNG of a decoded picture made in one pass over its pixels: 8-bit RGBA,
// no row filters, the image data in stored (uncompressed) deflate blocks.
// A reader of the clipboard's "PNG" gets it at once, where a compressing
// encoder would keep the window from answering for a large photo. Portable.
#include <cstdint>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"

// Empty for a picture without pixels or whose pixel bytes do not match
// its size.
std::vector<std::uint8_t> make_quick_png(const bgra_picture& picture);

#pragma once
// Picture files decoded by the system's imaging component (WIC): JPEG,
// PNG, GIF (first frame), BMP and whatever else it knows.
#include <cstdint>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"

// The largest picture the program puts on the clipboard: each side at most
// 8192 pixels, and at most 8192 x 4096 pixels in all (a 24-megapixel photo
// fits; 128 MB as BGRA), so that the picture and its clipboard forms fit
// the address space of a 32-bit process.
constexpr std::uint32_t largest_picture_side = 8192;
constexpr std::uint64_t largest_picture_pixels = 8192ull * 4096ull;

// out_of_memory: the process could not hold the picture now (std::bad_alloc
// or the codec's E_OUTOFMEMORY); it may fit later, when less is kept.
enum class decode_result { decoded, unreadable, too_large, out_of_memory };

// The first frame of the picture in bytes, as straight-alpha BGRA. COM must
// be initialised on the calling thread.
decode_result decode_picture(const std::vector<std::uint8_t>& bytes, bgra_picture& picture);

// True when bytes start with the PNG signature.
bool is_png(const std::vector<std::uint8_t>& bytes);

#pragma once
// Photo-like pixels for the PNG encoder's tests and benchmark: a sky over
// textured land, soft discs and grain, so that filters and deflate face
// what a decoded photo gives them. Portable and deterministic.
#include <cstdint>

#include "clipboard/clipboard_bitmaps.h"

// seed picks the scene; with soft_alpha the picture fades to clear at a
// ragged edge around its middle, otherwise every pixel is opaque.
bgra_picture photo_like_picture(std::uint32_t width, std::uint32_t height, std::uint32_t seed,
                                bool soft_alpha = false);

#pragma once
// PNG and JPEG files for the host tools that draw pictures: each row is
// asked for in turn, top first, so that a large picture is never held whole.
#include <cstdint>
#include <functional>
#include <string>

// Fills row y: width pixels of 3 bytes (RGB) or 4 (RGBA).
using row_source = std::function<void(int y, std::uint8_t* row)>;

// compression_level -1 leaves libpng's default. False when it cannot be written.
bool write_png_file(const std::string& path, int width, int height, bool alpha, int compression_level,
                    const row_source& row);
// RGB rows, baseline JPEG at the quality given (0–100).
bool write_jpeg_file(const std::string& path, int width, int height, int quality, const row_source& row);

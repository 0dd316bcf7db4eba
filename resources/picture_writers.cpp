/*
 * Writes 8-bit PNG and baseline JPEG files by asking the caller's row_source for each row in turn,
 * top first, into one reused row buffer. The PNG writer takes RGB or RGBA rows and catches libpng
 * errors through setjmp, returning false. The JPEG writer always takes 3-byte RGB rows. Both
 * return false when the file cannot be opened, and otherwise report whether it closed without
 * error.
 */
#include "resources/picture_writers.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>  // needs size_t and FILE declared first
#include <png.h>

bool write_png_file(const std::string& path, int width, int height, bool alpha, int compression_level,
                    const row_source& row) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on an error in any later call, and both structures and the file are
  // freed before failing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (compression_level >= 0) png_set_compression_level(png, compression_level);
  png_write_info(png, info);
  // A row of 100 RGBA pixels takes 400 bytes, and an RGB row of 100 pixels takes 300.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * (alpha ? 4 : 3));
  for (int y = 0; y < height; ++y) {
    row(y, bytes.data());
    png_write_row(png, bytes.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool write_jpeg_file(const std::string& path, int width, int height, int quality, const row_source& row) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct jpeg;
  jpeg_error_mgr errors;
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = static_cast<JDIMENSION>(width);
  jpeg.image_height = static_cast<JDIMENSION>(height);
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the image fields must be set before it.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * 3);
  while (jpeg.next_scanline < jpeg.image_height) {
    row(static_cast<int>(jpeg.next_scanline), bytes.data());
    // jpeg_write_scanlines takes an array of row pointers; here the array holds one.
    JSAMPROW rows = bytes.data();
    jpeg_write_scanlines(&jpeg, &rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  return std::fclose(file) == 0;
}

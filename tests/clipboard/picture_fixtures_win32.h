#pragma once
// Small picture files made at test time, and a look at the clipboard.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"

using bytes = std::vector<std::uint8_t>;

// 3 x 2, top row: opaque red, half-transparent green, transparent blue;
// bottom row: opaque white, black, and (R 10, G 20, B 30).
bgra_picture alpha_fixture();
// width x height of one opaque colour.
bgra_picture solid_picture(std::uint32_t width, std::uint32_t height, std::uint8_t blue,
                           std::uint8_t green, std::uint8_t red);

bytes png_of(const bgra_picture& picture);
bytes jpeg_of(const bgra_picture& picture);
// A 24-bit BMP file; with_pixels false gives the headers alone.
bytes bmp_of(const bgra_picture& picture, bool with_pixels = true);
// 1 x 1 GIF of palette entry 0, red; transparent when asked.
bytes gif_red_pixel(bool transparent);

// A folder of its own under the temporary folder, emptied.
std::string fixture_folder(const char* name);
void write_file(const std::string& path, const bytes& content);
bytes read_file_bytes(const std::string& path);

// The clipboard, read without keeping it open.
void put_text_on_clipboard(const wchar_t* text);
std::wstring clipboard_unicode_text();
std::vector<UINT> clipboard_formats();
bytes clipboard_bytes(UINT format);
std::string clipboard_format_name(UINT format);

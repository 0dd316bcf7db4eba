#pragma once
// What a chat reads from the clipboard when a picture is pasted, as pure
// format code (no Win32): the file named by the <img> of an "HTML Format"
// fragment (the fragment itself is the program's html_format_fragment), a
// CF_DIB block's pixels, and a hash that tells pictures apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/clipboard_bitmaps.h"  // bgra_picture
#include "clipboard/html_clipboard_format.h"

// The src value of the first <img> element, entities &amp; &quot; &lt; &gt;
// decoded; empty when there is none.
std::string first_img_src(const std::string& html);

// The reverse of file_url_of_path for a drive path: "file:///C:/a%20b/1.jpg"
// -> "C:\a b\1.jpg"; empty when the URL is not a file URL of a drive path.
std::string path_of_file_url(const std::string& url);

// A CF_DIB block: BITMAPINFOHEADER (or a larger V4/V5 header) with 24 or
// 32 bits per pixel, BI_RGB or BI_BITFIELDS, bottom-up or top-down. False
// for anything else, or when the block is shorter than its header says.
bool picture_of_dib(const std::uint8_t* data, std::size_t size, bgra_picture& out);

// FNV-1a over the red, green and blue bytes, row by row: alpha is left out,
// since a copy of an opaque picture may carry 0 or 255 there.
std::uint32_t colour_hash(const bgra_picture& picture);

#pragma once
// What a chat reads from the clipboard when a picture is pasted, as pure
// format code (no Win32): the "HTML Format" text and the file URL in its
// <img>, a CF_DIB block's pixels, and a hash that tells pictures apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// "HTML Format" clipboard text around a UTF-8 fragment: the header with its
// byte offsets, then a document whose fragment is marked by comments.
std::string make_html_format(const std::string& fragment);
// The fragment that the header's StartFragment and EndFragment mark; empty
// when they are missing or out of range.
std::string html_format_fragment(const std::string& html_format);
// The src value of the first <img> element, entities &amp; &quot; &lt; &gt;
// decoded; empty when there is none.
std::string first_img_src(const std::string& html);

// "C:\a b\1.jpg" -> "file:///C:/a%20b/1.jpg" (UTF-8 bytes in, %XX escaped).
std::string file_url_of_path(const std::string& windows_path);
// The reverse; empty when the URL is not a file URL of a drive path.
std::string path_of_file_url(const std::string& url);

// Pixels top row first, 4 bytes each in B, G, R, A order.
struct bgra_picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// A CF_DIB block: BITMAPINFOHEADER (or a larger V4/V5 header) with 24 or
// 32 bits per pixel, BI_RGB or BI_BITFIELDS, bottom-up or top-down. False
// for anything else, or when the block is shorter than its header says.
bool picture_of_dib(const std::uint8_t* data, std::size_t size, bgra_picture& out);

// FNV-1a over the red, green and blue bytes, row by row: alpha is left out,
// since a copy of an opaque picture may carry 0 or 255 there.
std::uint32_t colour_hash(const bgra_picture& picture);

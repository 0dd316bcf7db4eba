#pragma once
// The clipboard's file-list formats for one picture file, built as bytes:
// a web-engine chat reads the pasted file from them, with its own bytes and
// name. Portable: DROPFILES is written field by field.
#include <cstdint>
#include <string_view>
#include <vector>

// CF_HDROP: DROPFILES (20 bytes: the list's offset 20, drop point 0,0, not
// in a non-client area, wide) and the path in UTF-16LE, its NUL and the
// list's closing NUL.
// "FileNameW": the path in UTF-16LE and its NUL.
// The path goes as given, the path the send read, without a "\\?\" prefix
// at any length. Both are empty for an empty path or one holding a NUL,
// which no list can carry.
std::vector<std::uint8_t> make_hdrop(std::u16string_view path);
std::vector<std::uint8_t> make_file_name_w(std::u16string_view path);
// "Preferred DropEffect": DROPEFFECT_COPY (1) as a little-endian DWORD, as
// Explorer's Copy of a file puts it, so that a paste copies the file.
std::vector<std::uint8_t> make_preferred_drop_effect_copy();

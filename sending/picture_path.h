#pragma once
// The path of a numbered picture, and the names the run's checks and
// notices take from it. Paths are UTF-16, as the system gives the run
// directory and as the user types the extension. Portable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The run directory, "\", the number in decimal, the extension verbatim.
std::u16string picture_path(const std::u16string& directory, std::int32_t number,
                            const std::u16string& extension);

// The picture's name: the number in decimal and the extension, as the
// user sees it.
std::u16string picture_name(std::int32_t number, const std::u16string& extension);

// What follows the path's last "\": the file's name as the user sees it.
std::u16string picture_file_name(const std::u16string& path);

// A name without the dots and spaces at its end: the system drops them
// when it opens a file, so "7.jpg." opens 7.jpg.
std::u16string name_as_opened(std::u16string name);

// The number that a name's part before the extension stands for, when the
// send run could have built it: decimal digits, no sign, no leading zero
// (but "0" itself), within 32 bits. Empty otherwise.
std::optional<std::int32_t> picture_number_of(std::u16string_view stem);

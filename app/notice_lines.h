#pragma once
// Where a notice breaks into lines of a given width: after the last
// "：", "，", "、", "；" or space that the line holds, else after as much
// as fits, never inside a surrogate pair and never before a closing mark.
// Portable: the widths come from the caller.
#include <cstddef>
#include <string>
#include <vector>

// How many UTF-16 units of text (length units) fit into width pixels.
using text_fit_function = std::size_t (*)(const char16_t* text, std::size_t length, int width,
                                          void* context);

// The lines, in order; together they are the notice, unit for unit. A
// line holds at least one character, even one wider than width.
std::vector<std::u16string> notice_lines(const std::u16string& notice, int width,
                                         text_fit_function fit, void* context);

#pragma once
// One send's picture onto the clipboard: the HTML document's copy first,
// and nothing that the user had there before is left to be pasted.
#include <cstdint>
#include <string>

#include "clipboard/picture_offer.h"
#include "clipboard/send_skip.h"

// send_skip::none only when the clipboard now holds the picture at path.
// For a web-engine chat the program offers the picture's file at once and
// nothing else: the component's copy would reach such a chat as a still
// bitmap, and a bitmap beside the file as a second picture.
send_skip put_picture_on_clipboard(const std::wstring& path, picture_offer offer = picture_offer::picture);

// The offer on the clipboard whose reads are told (clipboard_read): the
// program's own copy, or the component's taken over; 0 when the clipboard
// holds a copy whose reads the program cannot hear.
std::uint32_t heard_offer_on_clipboard();

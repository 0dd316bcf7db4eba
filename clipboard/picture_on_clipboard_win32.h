#pragma once
// One send's picture onto the clipboard: the HTML document's copy first,
// and nothing that the user had there before is left to be pasted.
#include <string>

#include "clipboard/picture_offer.h"
#include "clipboard/send_skip.h"

// send_skip::none only when the clipboard now holds the picture at path.
// With its file (a web-engine chat) the program's own copy goes on at
// once: the component's copy would reach such a chat as a still bitmap.
send_skip put_picture_on_clipboard(const std::wstring& path, picture_offer offer = picture_offer::picture);

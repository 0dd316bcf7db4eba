#pragma once
// One send's picture onto the clipboard: the HTML document's copy first,
// and nothing that the user had there before is left to be pasted.
#include <string>

#include "clipboard/send_skip.h"

// send_skip::none only when the clipboard now holds the picture at path.
send_skip put_picture_on_clipboard(const std::wstring& path);

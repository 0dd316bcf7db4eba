#pragma once
// The picture's file offered as Explorer's Copy of the file offers it, for
// a web-engine chat: its paste then carries the file with its own bytes, a
// GIF with all its frames. Offered without data, like the picture's other
// formats, so that the chat's request for it is heard as the take.
#include <windows.h>

#include <string>

UINT file_name_w_clipboard_format();         // "FileNameW"
UINT preferred_drop_effect_clipboard_format();  // "Preferred DropEffect"
// One of the three below.
bool is_file_list_format(UINT format);

// Offers CF_HDROP, "FileNameW" and "Preferred DropEffect" (copy), in this
// order and without their data, on the clipboard, which the caller holds
// open and has emptied.
void offer_file_list();
// Puts format (one of the three) naming path, as the send read it. False
// when it could not be put.
bool put_file_list_format(UINT format, const std::wstring& path);

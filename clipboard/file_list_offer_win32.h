#pragma once
// The picture's file offered as a file list on the open clipboard, for a
// web-engine chat: its paste then carries the file with its own bytes.
// Offered without data, like the picture's other formats, so that the
// chat's request for it is heard as the take.
#include <windows.h>

#include <string>

UINT file_name_w_clipboard_format();  // "FileNameW"
bool is_file_list_format(UINT format);  // CF_HDROP or "FileNameW"

// Offers CF_HDROP and "FileNameW" without their data on the clipboard,
// which the caller holds open and has emptied.
void offer_file_list();
// Puts format (one of the two) naming path, as the send read it. False when
// it could not be put.
bool put_file_list_format(UINT format, const std::wstring& path);

#pragma once
// The picture's file offered as a file list on the open clipboard, for a
// web-engine chat: its paste then carries the file with its own bytes.
#include <windows.h>

#include <string>

// Puts CF_HDROP and "FileNameW" naming path (as the send read it) on the
// clipboard, which the caller holds open and has emptied. False when either
// could not be put.
bool offer_file_list(const std::wstring& path);

UINT file_name_w_clipboard_format();  // "FileNameW"

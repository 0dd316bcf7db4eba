#pragma once
// The HTML document stand-in's copy of the picture itself, put through
// OLE or the plain clipboard as standin.picture_copy says, and what it
// made, for tests that compare what readers get with it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct standin_made_format {
  std::string name;                 // "HTML Format", "CF_DIB", "PNG", "CF_ENHMETAFILE", ...
  DWORD medium = TYMED_NULL;        // as the OLE copy offers it
  // A metafile's: its bits; a bitmap's: its pixels (GetBitmapBits); a
  // storage's: its stream "Contents".
  std::vector<std::uint8_t> bytes;
};

// Puts the copy of the picture src names (or standin.picture) on the
// clipboard; false when the picture or the clipboard was not to be had.
bool standin_put_picture_copy(const std::wstring& src);
// The formats of the last copy put, in the order offered.
const std::vector<standin_made_format>& standin_picture_copy_made();
// True while the clipboard holds the last copy as it was put: its data
// object is the OLE clipboard's, or its window owns the plain clipboard.
bool standin_picture_copy_on_clipboard();
// Requests for a format of the OLE copy's data object, GetData and
// GetDataHere, since the last copy was put.
long standin_picture_copy_requests();
// "QQSend Stand-in Broken".
UINT standin_broken_clipboard_format();

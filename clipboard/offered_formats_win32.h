#pragma once
// The formats offered on the clipboard without their data, and their
// rendering when a reader asks (through clipboard_renderer). Each offer
// takes a new offer serial (clipboard_access_win32.h), under which its
// reads are told.
#include <memory>
#include <string>

#include "clipboard/picture_loader_win32.h"

// On the clipboard this thread holds open and has emptied: "HTML Format"
// (html_format as given), "PNG", CF_DIBV5 and CF_DIB, in the order that
// readers prefer them, each made when read. Only the HTML for a picture
// without pixels.
void offer_picture_formats(std::shared_ptr<const loaded_picture> picture, const std::string& html_format);
// The same for the picture's file, as Explorer's Copy of it (for a
// web-engine chat): CF_HDROP, "FileNameW", "Preferred DropEffect", naming
// path.
void offer_file_formats(const std::wstring& path);

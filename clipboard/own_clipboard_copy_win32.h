#pragma once
// The program's own copy of a picture onto the clipboard, for when the
// HTML document's copy put no picture there.
#include <string>

#include "clipboard/picture_loader_win32.h"
#include "clipboard/picture_offer.h"
#include "clipboard/send_skip.h"

// Empties the clipboard and offers, in this order: "HTML Format" (the
// payload as given), "PNG", CF_DIBV5, CF_DIB, with listed_file the file
// list naming it (CF_HDROP, "FileNameW"), and the two history marks.
// Without it no file list, so that no older chat attaches the picture as
// a file. Only the history marks are written at once; every other format
// is made when a reader asks for it (the program's hidden clipboard window
// answers while the send waits, and each request tells it the picture was
// taken): the HTML as given, the file list from the path, the bitmaps laid
// out ahead or from the decoded pixels, the PNG as the file's own bytes or
// one made before. A send pays only for what is read.
bool write_picture_to_clipboard(const std::string& html_format, const loaded_picture& picture,
                                const std::wstring* listed_file = nullptr);

// The picture decoded, through the program's cache and its worker, and
// written as above, its file listed when the offer says so. none, or why
// nothing was written.
send_skip copy_picture_ourselves(const picture_file& file, picture_offer offer = picture_offer::picture);
// The same for a file not looked at yet.
send_skip copy_picture_ourselves(const std::wstring& path);

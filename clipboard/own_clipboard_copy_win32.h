#pragma once
// The program's own copy of a picture onto the clipboard: the picture's
// formats when the HTML document's copy put no picture there, or the
// picture's file for a web-engine chat.
#include <string>

#include "clipboard/picture_loader_win32.h"
#include "clipboard/send_skip.h"

// Empties the clipboard and offers, in this order: "HTML Format" (the
// payload as given), "PNG", CF_DIBV5, CF_DIB, then writes the marks
// (clipboard_history_marks_win32.h). Only the marks are written at once;
// every other format is made when a reader asks for it (the program's
// hidden clipboard window answers while the send waits, and each request
// is told to the send): the HTML as given, the bitmaps laid out ahead or
// from the decoded pixels, the PNG as the file's own bytes or one made
// before. A send pays only for what is read.
bool write_picture_to_clipboard(const std::string& html_format, const loaded_picture& picture);
// Empties the clipboard and offers the file at path as Explorer's Copy of
// it does (CF_HDROP, "FileNameW", "Preferred DropEffect"), each made when
// read, and writes the marks.
bool write_file_to_clipboard(const std::wstring& path);

// The picture decoded, through the program's cache and its worker, and
// written as above. none, or why nothing was written.
send_skip copy_picture_ourselves(const picture_file& file);
// The same for a file not looked at yet.
send_skip copy_picture_ourselves(const std::wstring& path);
// For a web-engine chat: the picture's file itself, undecoded, when its
// first bytes are a picture's. none, or why nothing was written.
send_skip offer_picture_file(const picture_file& file);

#pragma once
// The picture formats offered on the clipboard without their data, and
// their rendering when a reader asks (through clipboard_renderer).
#include <memory>
#include <string>

#include "clipboard/picture_loader_win32.h"

// On the clipboard this thread holds open and has emptied: "HTML Format"
// (html_format as given), with listed_file its file list (CF_HDROP,
// "FileNameW"), then "PNG", CF_DIBV5 and CF_DIB, in the order that readers
// prefer them, each made when read. No picture format is offered for a
// picture without pixels.
void offer_picture_formats(std::shared_ptr<const loaded_picture> picture, const std::string& html_format,
                           const std::wstring* listed_file = nullptr);

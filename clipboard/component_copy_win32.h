#pragma once
// A picture file onto the clipboard through an in-memory HTML document.
#include <string>

// True when the document's "copy" command reported success. The path goes
// into the document as UTF-16, whatever the system's ANSI code page.
bool copy_image_to_clipboard(const std::wstring& path);

#pragma once
// CF_DIB and CF_DIBV5 laid out ahead, on the worker, in memory the
// clipboard takes as it is: when a reader asks for a bitmap, the window
// only hands that memory over, where laying out a 12 MP photo's 36–48 MB
// would keep it from answering for a fifth of a second. Only the formats
// readers have asked for are laid out, for the picture the next send offers.
#include <windows.h>

#include <cstddef>
#include <string>

#include "clipboard/clipboard_bitmaps.h"
#include "clipboard/picture_cache.h"

// GUI thread, when a reader asks for CF_DIB or CF_DIBV5: from then on that
// format is laid out ahead.
void note_bitmap_reader(UINT format);

// Worker: lays out the formats readers asked for, for the picture at key
// as stamped, unless they are there already. The oldest picture's are
// dropped beyond two pictures (the one on offer and the next).
void prepare_bitmaps(const std::string& key, const file_stamp& stamp, const bgra_picture& pixels);

// GUI thread, rendering: hands the memory laid out for this picture and
// format to the clipboard (SetClipboardData). False when none was laid
// out, or the clipboard refused it (then it is freed).
bool hand_prepared_bitmap(const std::string& key, const file_stamp& stamp, UINT format);

// The bytes held ahead, which the decoded pixels' bound makes room for.
std::size_t prepared_bitmap_bytes();

// Frees all; the readers noted stay noted.
void drop_prepared_bitmaps();

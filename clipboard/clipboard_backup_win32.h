#pragma once
// The user's clipboard, kept while a send run fills it with pictures and
// given back when the run is over. Nothing is ever pasted from the copy.
#include <windows.h>

#include <cstdint>
#include <vector>

struct saved_format {
  UINT format = 0;
  std::vector<std::uint8_t> bytes;
};

// Every format on the clipboard whose data is memory: texts, HTML, DIBs,
// file lists, registered formats. Formats held as GDI handles (CF_BITMAP,
// CF_PALETTE, metafiles) and private ones are left out: their memory is not
// the clipboard's to copy, and CF_DIB, which the system offers for a
// bitmap, keeps the picture. False when the clipboard could not be opened.
bool read_clipboard_formats(std::vector<saved_format>& formats);
// Empties the clipboard and puts formats on it.
bool write_clipboard_formats(const std::vector<saved_format>& formats);

// Saves what the clipboard holds, for give_back_user_clipboard. A copy
// still waiting to be given back is kept instead while the clipboard holds
// what this program put there: that is no copy of the user's.
void save_user_clipboard();
// When the clipboard changed since the save: lets the last paste be read
// first (a short wait that answers only messages sent by other programs,
// such as a chat asking for the picture), then puts the saved formats back,
// trying again for a while when another program holds the clipboard. A
// copy that still could not be put back is kept: tried again at the next
// run's end and at the program's end, where a box tells the user if it
// fails once more.
void give_back_user_clipboard();
// True while a saved copy waits to be given back.
bool user_clipboard_pending();

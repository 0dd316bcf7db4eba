#pragma once
// The component's copy of a picture taken over, byte for byte, by a data
// object of the program's own, so that a reader's request for it is heard
// as the program's own copy's are.
#include <cstdint>

enum class takeover_failure {
  none,
  nothing_to_take,    // the clipboard offers no data object, or no format
  format_unreadable,  // a format could not be read, or its medium copied
  clipboard_busy,     // another program held the clipboard past the bound
  offer_refused,      // OleSetClipboard refused the program's object
};

struct takeover_result {
  takeover_failure failure = takeover_failure::none;
  std::uint32_t offer = 0;  // what its reads carry as clipboard_read::offer; 0 on failure
};

// Reads every format the clipboard offers through OLE, each in the medium
// it is offered in ("DataObject", "Ole Private Data" and the like, which
// name the component's object, left out), lets the component's object go,
// and puts the program's data object with OleSetClipboard: the same formats
// in the same order, then the marks that keep it out of the clipboard
// history, the cloud clipboard and clipboard tools, whose data is also put
// at once. Each request for a format other than a mark gets a fresh copy and
// is told through tell_clipboard_read. On failure the clipboard holds the
// component's copy as it was. On the GUI thread, with OLE initialised.
takeover_result take_over_component_copy();

// True while the clipboard holds the copy taken over last.
bool taken_over_copy_on_clipboard();
// Its offer while the clipboard holds it; 0 otherwise.
std::uint32_t taken_over_offer_on_clipboard();

// When the clipboard still holds the copy taken over last, writes all its
// formats there (OleFlushClipboard), so that they outlive the program; its
// reads meanwhile are not told. Registered as an exit routine by the first
// take-over.
void flush_taken_over_copy();

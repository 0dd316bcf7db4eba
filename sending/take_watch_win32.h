#pragma once
// The take on Windows: the reads of a send's copy, heard through the
// clipboard, and the wait for the chat's, which answers every message
// meanwhile.
#include <windows.h>

#include <cstdint>

#include "sending/take_wait.h"

// Milliseconds on the performance counter.
std::int64_t take_clock_ms();

// What one send heard of its copy. It belongs to that send: a run nested
// in its wait puts copies of its own, whose reads reach their own sends.
struct send_hearing {
  std::uint32_t offer = 0;  // the copy's offer (clipboard_read); 0: a copy no read of which is heard
  // While the copy is being put, before its offer is known: the first
  // offer it may have, and one of them that another program read.
  std::uint32_t first_offer = 0;
  std::uint32_t early_offer = 0;
  HWND chat = nullptr;      // the chat's top-level window
  bool pasted = false;      // Ctrl+V went: the chat's reads from now on are the take
  bool taken = false;
  bool read_elsewhere = false;
};

// Reads of hearing.offer reach hearing while the watch lives (a send's
// scope), from before the copy is put; watches nest as runs do.
class take_watch {
 public:
  explicit take_watch(send_hearing& hearing);
  take_watch(const take_watch&) = delete;
  take_watch& operator=(const take_watch&) = delete;
  ~take_watch();
};

// The copy is on the clipboard with this offer (0: one whose reads cannot
// be heard): reads of it while it was being put (a clipboard tool's, as
// it was placed) now count as what they were.
void hearing_placed(send_hearing& hearing, std::uint32_t offer);

// wait_for_take on the clock above for the send that heard hearing, while
// handling every message: F6, the close box and a reader's request are
// answered at once. stop_asked and must_end are asked after every message
// and at least every 50 ms; a pending WM_QUIT ends the wait too.
take_outcome wait_for_take_answering(const send_hearing& hearing, std::int64_t pasted_at,
                                     std::int64_t interval_ms, bool (*stop_asked)(), bool (*must_end)());

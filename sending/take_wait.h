#pragma once
// The wait between a send's Ctrl+V and its Enter on a copy whose reads the
// program hears: Enter goes when the interval has passed and the chat has
// taken the picture, whichever is later, and never later than the interval
// plus take_grace_ms. A picture not taken by then gets no Enter and is not
// counted; take_misses_to_stop such sends in a row end the run. A copy that
// another program has read may have reached the chat unheard (its read
// served by what the other one made): Enter then follows the interval, as
// on a copy the program cannot hear. Portable: the clock, the wait and what
// ends it come through take_wait_seam.
#include <cstdint>

constexpr std::int64_t take_grace_ms = 2000;
constexpr int take_misses_to_stop = 3;

// Times are milliseconds on one monotonic clock.
struct take_wait_seam {
  std::int64_t (*now)() = nullptr;
  // Returns at until at the latest, or earlier when something may have
  // changed (the picture taken, a message handled); the wait asks again.
  void (*wait_until)(std::int64_t until) = nullptr;
  bool (*taken)() = nullptr;      // the chat has taken the send's picture
  bool (*read_elsewhere)() = nullptr;  // another program got a format of it
  bool (*stop_asked)() = nullptr;  // F6: a send already taken finishes, else none
  bool (*must_end)() = nullptr;    // the close box, the chat gone: no Enter at all
};

enum class take_outcome {
  taken,      // press Enter now
  unheard,    // read by another program, the chat's take not heard: Enter now
  not_taken,  // the bound passed without a read: no Enter
  stopped,    // F6 before the read: no Enter, and no miss
  ended,      // the run must end at once: no Enter
};

// Waits from pasted_at (the time of the Ctrl+V) as described above. F6
// shortens the wait for the read to the interval, as it lets a send under
// way finish: a picture taken by the interval's end gets its Enter then,
// one not taken gets none. The run's end wins over a take seen in the same
// moment.
take_outcome wait_for_take(const take_wait_seam& seam, std::int64_t pasted_at,
                           std::int64_t interval_ms);

// Whether a read counts as the chat's take. Process ids, 0 where unknown:
// the reader's (the window holding the clipboard open), the chat's
// top-level window's and that of the window with the keyboard focus in
// the chat (a web view's browser process may differ from its host's). An
// unknown reader counts; a known one only when it is one of the two.
bool read_is_take(std::uint32_t reader, std::uint32_t chat, std::uint32_t focus);

// What one read of a send's copy tells that send.
enum class read_meaning {
  nothing,    // the reader got no data: as if it had not asked
  take,       // the chat took the picture
  elsewhere,  // another program got it, or the chat before the paste
};
// pasted: the read came after the send's Ctrl+V; delivered: the reader got
// data; the processes as for read_is_take.
read_meaning meaning_of_read(bool pasted, bool delivered, std::uint32_t reader, std::uint32_t chat,
                             std::uint32_t focus);

// Counts the misses in a row of one run; a send that went on (taken, or
// read by another program) starts the count again.
class take_misses {
 public:
  // True when this miss is the one that ends the run.
  bool note(take_outcome outcome);
  int in_row() const { return in_row_; }

 private:
  int in_row_ = 0;
};

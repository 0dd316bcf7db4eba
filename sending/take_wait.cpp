// When Enter may go after a paste, and the misses that end a run.
#include "sending/take_wait.h"

take_outcome wait_for_take(const take_wait_seam& seam, std::int64_t pasted_at,
                           std::int64_t interval_ms) {
  const std::int64_t enter_from = pasted_at + (interval_ms > 0 ? interval_ms : 0);
  const std::int64_t bound = enter_from + take_grace_ms;
  for (;;) {
    if (seam.must_end()) return take_outcome::ended;
    // The time first: a take seen after it still counts at the bound.
    const std::int64_t now = seam.now();
    const bool taken = seam.taken();
    const bool elsewhere = !taken && seam.read_elsewhere && seam.read_elsewhere();
    if (taken && now >= enter_from) return take_outcome::taken;
    if (elsewhere && now >= enter_from) return take_outcome::unheard;
    if (!taken && now >= bound) return take_outcome::not_taken;
    // F6 lets the interval run out, as it lets a send under way finish:
    // a read within it still gets its Enter; none by then, no Enter.
    const bool stop = seam.stop_asked && seam.stop_asked();
    if (!taken && stop && now >= enter_from) return take_outcome::stopped;
    // Once taken, read elsewhere or stopped, only the interval is left;
    // until then, the bound.
    seam.wait_until(taken || elsewhere || stop ? enter_from : bound);
  }
}

bool read_is_take(std::uint32_t reader, std::uint32_t chat, std::uint32_t focus) {
  return reader == 0 || (chat != 0 && reader == chat) || (focus != 0 && reader == focus);
}

read_meaning meaning_of_read(bool pasted, bool delivered, std::uint32_t reader, std::uint32_t chat,
                             std::uint32_t focus) {
  if (!delivered) return read_meaning::nothing;
  return pasted && read_is_take(reader, chat, focus) ? read_meaning::take : read_meaning::elsewhere;
}

bool take_misses::note(take_outcome outcome) {
  if (outcome == take_outcome::taken || outcome == take_outcome::unheard) in_row_ = 0;
  if (outcome != take_outcome::not_taken) return false;
  return ++in_row_ >= take_misses_to_stop;
}

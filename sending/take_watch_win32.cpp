// The take heard through the clipboard, and the wait for it.
#include "sending/take_watch_win32.h"

#include <cmath>
#include <vector>

#include "clipboard/clipboard_access_win32.h"
#include "runtime/holders_win32.h"
#include "runtime/message_wait_win32.h"
#include "runtime/runtime_win32.h"
#include "sending/responsive_wait_win32.h"

namespace {

// The sends whose copies may be read, innermost last.
std::vector<send_hearing*> watches;
// The send whose take the current wait waits for, and what ends that wait.
const send_hearing* waiting = nullptr;
bool (*caller_must_end)() = nullptr;
bool (*caller_stop_asked)() = nullptr;
// Made at the first sleep of a take wait, closed at its end.
kernel_handle* wait_timer = nullptr;
// What the send had heard and what F6 was when the current sleep began: a
// change wakes it.
int heard_at_sleep = 0;
bool stop_at_sleep = false;

// The longest sleep between two looks at must_end: the chat leaving the
// foreground sends this program no message.
constexpr double longest_sleep_ms = 50;

double clock_ms() {
  static const double ticks_per_ms = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticks_per_ms;
}

// The process of the window with the keyboard focus in the chat's thread.
std::uint32_t focus_process(HWND chat) {
  DWORD thread = GetWindowThreadProcessId(chat, nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return thread && GetGUIThreadInfo(thread, &info) ? window_process(info.hwndFocus) : 0;
}

// A read reaches the send whose copy it read, and no other.
void heard_read(const clipboard_read& read) {
  for (send_hearing* hearing : watches) {
    if (hearing->offer == 0 && hearing->first_offer != 0 && read.offer >= hearing->first_offer && read.delivered)
      hearing->early_offer = read.offer;
    if (hearing->offer == 0 || hearing->offer != read.offer) continue;
    read_meaning meaning = meaning_of_read(hearing->pasted, read.delivered, read.reader_process,
                                           window_process(hearing->chat), focus_process(hearing->chat));
    if (meaning == read_meaning::take) hearing->taken = true;
    if (meaning == read_meaning::elsewhere) hearing->read_elsewhere = true;
  }
}

int heard_now() { return waiting ? (waiting->taken ? 2 : 0) + (waiting->read_elsewhere ? 1 : 0) : 0; }
bool waiting_taken() { return waiting && waiting->taken; }
bool waiting_read_elsewhere() { return waiting && waiting->read_elsewhere; }

bool must_end() { return quit_pending() || (caller_must_end && caller_must_end()); }
bool stop_asked() { return caller_stop_asked && caller_stop_asked(); }

// What ends a sleep early: the take heard, the run's end, or F6 pressed
// meanwhile (the wait then shortens to the interval).
bool sleep_woken() { return heard_now() != heard_at_sleep || must_end() || stop_asked() != stop_at_sleep; }

std::int64_t now_ms() { return static_cast<std::int64_t>(std::floor(clock_ms())); }

// A high-resolution timer for the end of the sleep, so that Enter comes
// on the interval's millisecond; every message is answered meanwhile.
void sleep_until(std::int64_t until) {
  double left = static_cast<double>(until) - clock_ms();
  if (left > longest_sleep_ms) left = longest_sleep_ms;
  if (left <= 0) {
    process_events();
    return;
  }
  // A run nested in this sleep sleeps with its own marks; these come back.
  const int outer_heard = heard_at_sleep;
  const bool outer_stop = stop_at_sleep;
  heard_at_sleep = heard_now();
  stop_at_sleep = stop_asked();
  message_wait wait;
  wait.give_up = sleep_woken;
  if (!*wait_timer) wait_timer->reset(make_wait_timer());
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(std::ceil(left * 10000.0));
  if (*wait_timer && SetWaitableTimer(wait_timer->get(), &due, 0, nullptr, nullptr, FALSE))
    wait.event = wait_timer->get();
  else
    wait.milliseconds = static_cast<ULONGLONG>(std::ceil(left));
  wait_end end = wait_answering(wait);
  if (end == wait_end::failed) {
    wait.event = nullptr;
    wait.milliseconds = static_cast<ULONGLONG>(std::ceil(left));
    end = wait_answering(wait);
  }
  heard_at_sleep = outer_heard;
  stop_at_sleep = outer_stop;
  // The timer wins over messages that came meanwhile: handle them now, so
  // that an F6 pressed during the sleep is seen before Enter.
  if (end == wait_end::signalled) process_events();
}

}  // namespace

std::int64_t take_clock_ms() { return now_ms(); }

take_watch::take_watch(send_hearing& hearing) {
  if (hearing.offer == 0) hearing.first_offer = next_offer_serial();
  watches.push_back(&hearing);
  set_clipboard_read_listener(heard_read);
}

take_watch::~take_watch() {
  watches.pop_back();
  if (watches.empty()) set_clipboard_read_listener(nullptr);
}

void hearing_placed(send_hearing& hearing, std::uint32_t offer) {
  hearing.offer = offer;
  hearing.first_offer = 0;
  if (offer != 0 && hearing.early_offer == offer) hearing.read_elsewhere = true;
}

// A run nested in this wait (F5 pressed meanwhile) waits in turn; this
// wait keeps its own end and timer.
take_outcome wait_for_take_answering(const send_hearing& hearing, std::int64_t pasted_at,
                                     std::int64_t interval_ms, bool (*run_stop_asked)(), bool (*run_must_end)()) {
  const send_hearing* outer_waiting = waiting;
  waiting = &hearing;
  bool (*outer_must_end)() = caller_must_end;
  bool (*outer_stop_asked)() = caller_stop_asked;
  kernel_handle* outer_timer = wait_timer;
  kernel_handle timer;
  wait_timer = &timer;
  caller_stop_asked = run_stop_asked;
  caller_must_end = run_must_end;
  take_wait_seam seam;
  seam.now = now_ms;
  seam.wait_until = sleep_until;
  seam.taken = waiting_taken;
  seam.read_elsewhere = waiting_read_elsewhere;
  seam.stop_asked = stop_asked;
  seam.must_end = must_end;
  take_outcome outcome = wait_for_take(seam, pasted_at, interval_ms);
  wait_timer = outer_timer;
  caller_must_end = outer_must_end;
  caller_stop_asked = outer_stop_asked;
  waiting = outer_waiting;
  return outcome;
}

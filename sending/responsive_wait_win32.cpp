// The send's interval: a timed wait while the window answers.
#include "sending/responsive_wait_win32.h"

#include <cmath>

#include "runtime/holders_win32.h"
#include "runtime/message_wait_win32.h"
#include "runtime/runtime_win32.h"

namespace {

timer_maker_function timer_maker = nullptr;

double multiplier_of(std::int32_t unit) {
  switch (unit) {
    case 1: return 1000.0;
    case 2: return 60000.0;
    case 3: return 3600000.0;
    default: return 1.0;
  }
}

// Negative: relative, in 100 ns units, as SetWaitableTimer takes it. A
// negative amount gives a positive, absolute due time; it is held at the
// first moment of 1601, since a large one would lie centuries ahead.
LONGLONG due_time(std::int32_t amount, std::int32_t unit) {
  double due = std::trunc(static_cast<double>(amount) * multiplier_of(unit) * -10000.0);
  constexpr double limit = 9.2e18;  // inside LONGLONG
  if (due < -limit) due = -limit;
  if (due > 0) due = 1;
  return static_cast<LONGLONG>(due);
}

// Without a timer the wait runs against the tick count instead.
void wait_without_timer(LONGLONG due) {
  message_wait wait;
  wait.milliseconds = due < 0 ? static_cast<ULONGLONG>(-due / 10000) : 0;
  wait_answering(wait);
}

void wait_on_timer(HANDLE timer, LONGLONG due) {
  message_wait wait;
  wait.event = timer;
  wait_end end = wait_answering(wait);
  if (end == wait_end::signalled) {
    // The timer wins over messages that came meanwhile (a busy moment, a
    // short amount): handle them now, so that an F6 pressed during the
    // wait stops the run before its next paste, not after it.
    process_events();
  } else if (end == wait_end::failed) {
    // The signal may never come: wait the whole amount by the clock.
    wait_without_timer(due);
  }
}

}  // namespace

timer_creator_ex_function system_timer_creator_ex() {
  static const timer_creator_ex_function creator = [] {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<timer_creator_ex_function>(reinterpret_cast<void*>(
                        GetProcAddress(kernel, "CreateWaitableTimerExW")))
                  : nullptr;
  }();
  return creator;
}

HANDLE make_high_resolution_timer(timer_creator_ex_function create_ex) {
  constexpr DWORD high_resolution = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
  if (!create_ex) return nullptr;
  return create_ex(nullptr, nullptr, high_resolution, TIMER_ALL_ACCESS);
}

HANDLE make_plain_timer() { return CreateWaitableTimerA(nullptr, FALSE, nullptr); }

HANDLE make_wait_timer(timer_creator_ex_function create_ex) {
  HANDLE timer = make_high_resolution_timer(create_ex);
  return timer ? timer : make_plain_timer();
}

void set_timer_maker(timer_maker_function maker) { timer_maker = maker; }

bool wait_responsive(std::int32_t amount, std::int32_t unit) {
  LARGE_INTEGER due;
  due.QuadPart = due_time(amount, unit);
  if (due.QuadPart >= 0) {
    // Due already (0 or less): the timer would be signalled at its first
    // wait, which only handles what is queued. Making, setting and waiting
    // on one costs milliseconds under some systems, each send at interval 0.
    process_events();
    return true;
  }
  kernel_handle timer(timer_maker ? timer_maker() : make_wait_timer());
  if (timer && SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE))
    wait_on_timer(timer.get(), due.QuadPart);
  else
    wait_without_timer(due.QuadPart);
  return true;
}

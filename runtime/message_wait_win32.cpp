// The GUI thread's one wait while it answers messages.
#include "runtime/message_wait_win32.h"

#include "runtime/runtime_win32.h"

namespace {

DWORD timeout_until(ULONGLONG deadline, ULONGLONG now) {
  if (deadline == no_time_limit) return INFINITE;
  ULONGLONG left = deadline - now;
  return left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(left);
}

void answer(answered_messages answered) {
  if (answered == answered_messages::all) {
    process_events();
    return;
  }
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

bool quit_pending() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// MWMO_INPUTAVAILABLE, when every message is answered: a message that came
// before the wait, and that some call already looked at (the clipboard
// calls do), still wakes it.
wait_end wait_answering(const message_wait& wait) {
  const bool all = wait.answered == answered_messages::all;
  const DWORD mask = all ? QS_ALLINPUT : QS_SENDMESSAGE;
  const DWORD flags = all ? MWMO_INPUTAVAILABLE : 0;
  const ULONGLONG deadline =
      wait.milliseconds == no_time_limit ? no_time_limit : GetTickCount64() + wait.milliseconds;
  const DWORD handles = wait.event ? 1 : 0;
  HANDLE event = wait.event;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (deadline != no_time_limit && now >= deadline) return wait_end::time_up;
    if (all && quit_pending()) return wait_end::quit;
    if (wait.give_up && wait.give_up()) return wait_end::given_up;
    DWORD woke = MsgWaitForMultipleObjectsEx(handles, handles ? &event : nullptr,
                                             timeout_until(deadline, now), mask, flags);
    if (handles && woke == WAIT_OBJECT_0) return wait_end::signalled;
    if (woke == WAIT_FAILED) {
      if (handles) return wait_end::failed;
      Sleep(1);
    }
    answer(wait.answered);
  }
}

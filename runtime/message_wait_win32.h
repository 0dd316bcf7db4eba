#pragma once
// The one wait of the GUI thread: for an event, a time, or both, while the
// thread keeps answering its messages.
#include <windows.h>

// Which messages a wait answers. sent: only those sent by other threads and
// programs (a clipboard reader asking for a delayed format); posted ones
// (keys, F5, F6, a quit) stay queued for the message loop. all: every
// message, through process_events; a pending WM_QUIT ends the wait and
// stays queued.
enum class answered_messages { sent, all };

enum class wait_end { signalled, time_up, quit, given_up, failed };

constexpr ULONGLONG no_time_limit = ~0ull;

struct message_wait {
  HANDLE event = nullptr;             // null: no event
  ULONGLONG milliseconds = no_time_limit;
  answered_messages answered = answered_messages::all;
  bool (*give_up)() = nullptr;        // asked before each wait; true ends it
};

// Waits as described. failed: the wait on the event failed, and the caller
// decides (wait again, or by the clock); without an event a failed wait is
// retried a millisecond later.
wait_end wait_answering(const message_wait& wait);

// True while a WM_QUIT is queued for this thread.
bool quit_pending();

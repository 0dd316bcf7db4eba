/*
 * Checks wait_answering, which blocks on a message_wait until its event is signalled, its time
 * runs out, a quit arrives or its give-up test returns true, answering messages while it waits.
 * One test runs each way of ending and checks with quit_pending afterwards; the other has a second
 * thread send to a message-only window during a wait that answers only sent messages.
 */
#include "runtime/message_wait_win32.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Give-up test that ends the wait at once, so a case with an unset event and no time limit still
// returns.
bool always() { return true; }

// Each way a wait ends, and that a quit stays queued for the loop.
TEST(MessageWait, EndsOnItsEventItsTimeAQuitOrItsGiveUpTest) {
  HANDLE set = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  HANDLE unset = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  struct wait_case {
    const char* name;
    message_wait wait;
    bool post_quit;
    wait_end expected;
  };
  const wait_case cases[] = {
      {"event set", {set, no_time_limit, answered_messages::all, nullptr}, false, wait_end::signalled},
      {"time up", {unset, 30, answered_messages::all, nullptr}, false, wait_end::time_up},
      {"time only, sent", {nullptr, 30, answered_messages::sent, nullptr}, false, wait_end::time_up},
      {"quit", {unset, no_time_limit, answered_messages::all, nullptr}, true, wait_end::quit},
      {"quit ignored, sent", {nullptr, 30, answered_messages::sent, nullptr}, true, wait_end::time_up},
      {"given up", {unset, no_time_limit, answered_messages::all, always}, false, wait_end::given_up},
  };
  for (const wait_case& c : cases) {
    // With answered_messages::sent the posted quit is not looked at, so that case runs out its 30
    // ms and the quit stays pending.
    if (c.post_quit) PostQuitMessage(3);
    EXPECT_EQ(wait_answering(c.wait), c.expected) << c.name;
    EXPECT_EQ(quit_pending(), c.post_quit) << c.name;
    // Empties the queue so a quit from one case does not reach the next.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  CloseHandle(set);
  CloseHandle(unset);
}

// A message another thread sends is answered during a sent-only wait.
TEST(MessageWait, AnswersSentMessagesWhileItWaits) {
  HWND window = CreateWindowExW(0, L"STATIC", L"abc", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  DWORD_PTR answer = 0;
  bool answered = false;
  std::thread sender([window, &answer, &answered] {
    answered = SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 2000, &answer) != 0;
  });
  message_wait wait;
  wait.milliseconds = 300;
  wait.answered = answered_messages::sent;
  ULONGLONG start = GetTickCount64();
  EXPECT_EQ(wait_answering(wait), wait_end::time_up);
  EXPECT_GE(GetTickCount64() - start, 250u);
  sender.join();
  // Not answered after the wait: this thread only joins, and the send times out.
  EXPECT_TRUE(answered);
  EXPECT_EQ(answer, 3u);
  DestroyWindow(window);
}

}  // namespace

#include "sending/responsive_wait_win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

int hotkeys_seen = 0;
LRESULT CALLBACK counting_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_HOTKEY) ++hotkeys_seen;
  return DefWindowProcA(window, message, wparam, lparam);
}

class ResponsiveWait : public ::testing::Test {
 protected:
  void SetUp() override {
    hotkeys_seen = 0;
    WNDCLASSA c{};
    c.lpfnWndProc = counting_procedure;
    c.hInstance = GetModuleHandleA(nullptr);
    c.lpszClassName = "wait_test_window";
    RegisterClassA(&c);
    window = CreateWindowExA(0, "wait_test_window", "wait", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    set_timer_maker(nullptr);
    DestroyWindow(window);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // Milliseconds the wait took.
  static ULONGLONG timed_wait(std::int32_t amount, std::int32_t unit) {
    ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(wait_responsive(amount, unit));
    return GetTickCount64() - start;
  }
  // Posts WM_HOTKEY to the window from another thread after a while.
  std::thread post_hotkey_later(DWORD milliseconds) {
    HWND target = window;
    return std::thread([target, milliseconds] {
      Sleep(milliseconds);
      PostMessageA(target, WM_HOTKEY, 1, 0);
    });
  }
  HWND window = nullptr;
};

struct prompt_case {
  std::int32_t amount, unit;
};

// None of these may wait: a wrong sign or scale would wait for hours, and a
// wait of one timer tick or interval would show as tens of milliseconds.
TEST_F(ResponsiveWait, ZeroAndNegativeAmountsReturnAtOnce) {
  for (prompt_case c : {prompt_case{0, 0}, prompt_case{0, 3}, prompt_case{-1, 0},
                        prompt_case{-20, 0}, prompt_case{-5, 3}, prompt_case{INT32_MIN, 3}}) {
    SCOPED_TRACE(testing::Message() << c.amount << " unit " << c.unit);
    EXPECT_LT(timed_wait(c.amount, c.unit), 50u);
  }
}

TEST_F(ResponsiveWait, WaitsTheAmountInItsUnit) {
  ULONGLONG twenty = timed_wait(20, 0);
  EXPECT_GE(twenty, 15u);
  EXPECT_LT(twenty, 100u);
  ULONGLONG second = timed_wait(1, 1);
  EXPECT_GE(second, 950u);
  EXPECT_LT(second, 3000u);
}

// The timer is already due when the wait looks: the hotkey that came
// before it must still be handled, even though the timer is signalled first.
TEST_F(ResponsiveWait, AHotkeyQueuedWhenTheTimerIsAlreadyDueIsHandledBeforeItReturns) {
  PostMessageA(window, WM_HOTKEY, 1, 0);
  wait_responsive(-1, 0);
  EXPECT_EQ(hotkeys_seen, 1);
  MSG quit;
  PostQuitMessage(0);
  wait_responsive(-1, 0);
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // still queued
}

TEST_F(ResponsiveWait, AHotkeyPostedDuringTheWaitIsHandledBeforeItReturns) {
  std::thread poster = post_hotkey_later(30);
  ULONGLONG took = timed_wait(300, 0);
  poster.join();
  EXPECT_EQ(hotkeys_seen, 1);
  EXPECT_GE(took, 280u);  // the message did not end the wait
}

TEST_F(ResponsiveWait, APendingQuitEndsTheWaitAndStaysQueued) {
  PostQuitMessage(3);
  EXPECT_LT(timed_wait(5000, 0), 1000u);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
}

// A timer that cannot be made, or is not a timer and so cannot be set.
HANDLE no_timer() { return nullptr; }
HANDLE event_instead_of_timer() { return CreateEventA(nullptr, TRUE, FALSE, nullptr); }

TEST_F(ResponsiveWait, WithoutAWorkingTimerItStillWaitsTheAmountAndHandlesMessages) {
  for (timer_maker_function maker : {&no_timer, &event_instead_of_timer}) {
    set_timer_maker(maker);
    hotkeys_seen = 0;
    std::thread poster = post_hotkey_later(20);
    ULONGLONG took = timed_wait(200, 0);
    poster.join();
    EXPECT_EQ(hotkeys_seen, 1);
    EXPECT_GE(took, 180u);
    EXPECT_LT(took, 400u);
    EXPECT_LT(timed_wait(-10, 0), 50u);
  }
}

// Where the timer comes from: CreateWaitableTimerExW with the
// high-resolution flag where the system takes it, else the plain timer.
DWORD flags_asked = 0, access_asked = 0;
int creations = 0;
HANDLE made_by_creator = nullptr;

HANDLE WINAPI accepting_creator(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD flags, DWORD access) {
  ++creations;
  flags_asked = flags;
  access_asked = access;
  return made_by_creator = CreateWaitableTimerA(nullptr, FALSE, nullptr);
}

// Before Windows 10 1803 the flag is refused.
HANDLE WINAPI refusing_creator(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD) {
  ++creations;
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

struct creator_case {
  const char* name;
  timer_creator_ex_function creator;
  bool high_resolution;
};

class WaitTimer : public ResponsiveWait, public ::testing::WithParamInterface<creator_case> {};

TEST_P(WaitTimer, IsHighResolutionWhereTheSystemHasItAndPlainOtherwise) {
  creations = 0;
  made_by_creator = nullptr;
  HANDLE timer = make_wait_timer(GetParam().creator);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(creations, GetParam().creator ? 1 : 0);
  EXPECT_EQ(timer == made_by_creator, GetParam().high_resolution);
  if (GetParam().high_resolution) {
    EXPECT_EQ(flags_asked, 0x2u);  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
    EXPECT_EQ(access_asked & (TIMER_MODIFY_STATE | SYNCHRONIZE), TIMER_MODIFY_STATE | SYNCHRONIZE);
  }
  LARGE_INTEGER due;
  due.QuadPart = -10000;  // 1 ms: whichever timer it is, it works
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(WaitForSingleObject(timer, 2000), WAIT_OBJECT_0);
  CloseHandle(timer);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, WaitTimer,
    ::testing::Values(creator_case{"Windows10", accepting_creator, true},
                      creator_case{"Windows7FlagRefused", refusing_creator, false},
                      creator_case{"NoCreateWaitableTimerEx", nullptr, false}),
    [](const ::testing::TestParamInfo<creator_case>& info) { return info.param.name; });

}  // namespace

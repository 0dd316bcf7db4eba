/*
 * Tests the taskbar progress and flash helpers through a recorder put in by set_taskbar_list_maker
 * and set_window_flasher. make_recorder hands out the fixture's one recorder with an extra
 * reference, so TearDown can check that release_taskbar_list gave every reference back. The tests
 * expect no list before on_taskbar_button_created, and a list that fails HrInit to be let go.
 * After that, show_run_progress should set state 2 (TBPF_NORMAL) and the value, clear_run_progress
 * state 0 (TBPF_NOPROGRESS), and show_run_stopped the value then state 4.
 */
#include "sending/taskbar_progress_win32.h"
#include "sending/taskbar_flash_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "tests/sending/taskbar_list_recorder_win32.h"

namespace {

using calls = std::vector<std::string>;

// The window whose button shows the progress.
HWND main_window = nullptr;

// recorder points at the current fixture's list; lists_made counts each call of the maker.
taskbar_list_recorder* recorder = nullptr;
int lists_made = 0;

// The added reference stands for the one a newly made list would own, which the code under test
// must release.
HRESULT make_recorder(ITaskbarList3** list) {
  ++lists_made;
  recorder->AddRef();
  *list = recorder;
  return S_OK;
}

class TaskbarProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the maker is installed, so the maker never hands out a stale pointer.
    recorder = &list;
    lists_made = 0;
    set_taskbar_list_maker(make_recorder);
    main_window = CreateWindowExA(0, "STATIC", "progress", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(main_window);
  }
  void TearDown() override {
    release_taskbar_list();
    // 1 is the recorder's own starting reference, so any count above it is a list not released.
    EXPECT_EQ(list.references, 1);  // every reference taken was given back
    set_taskbar_list_maker(nullptr);
    DestroyWindow(main_window);
    main_window = nullptr;
  }
  taskbar_list_recorder list;
};

TEST_F(TaskbarProgress, NothingIsAskedBeforeTheTaskbarAnnouncedTheButton) {
  show_run_progress(main_window, 0, 3);
  show_run_progress(main_window, 1, 3);
  clear_run_progress(main_window);
  EXPECT_EQ(lists_made, 0);
  EXPECT_TRUE(list.calls.empty());
}

TEST_F(TaskbarProgress, ShowsSendsDoneOutOfTheCountThenClears) {
  on_taskbar_button_created(main_window);
  show_run_progress(main_window, 0, 3);
  show_run_progress(main_window, 2, 3);
  clear_run_progress(main_window);
  EXPECT_EQ(list.calls, (calls{"init", "state 2", "value 0/3", "state 2", "value 2/3", "state 0"}));
  EXPECT_EQ(list.last_window, main_window);
}

TEST_F(TaskbarProgress, ARunWithACountOfNothingShowsNoBar) {
  on_taskbar_button_created(main_window);
  // A count of 0 or a negative count records nothing after init.
  show_run_progress(main_window, 0, 0);
  show_run_progress(main_window, 0, -5);
  EXPECT_EQ(list.calls, calls{"init"});
}

TEST_F(TaskbarProgress, AListThatFailsToInitialiseIsLetGoAndNotUsed) {
  list.init_result = E_FAIL;
  on_taskbar_button_created(main_window);
  // Back to 1: the list whose HrInit failed was released at once.
  EXPECT_EQ(list.references, 1);
  show_run_progress(main_window, 1, 3);
  EXPECT_EQ(list.calls, calls{"init"});
}

// Explorer announces the button again after it restarted.
TEST_F(TaskbarProgress, AnotherAnnouncementTakesAFreshListAndLetsTheOldOneGo) {
  on_taskbar_button_created(main_window);
  on_taskbar_button_created(main_window);
  EXPECT_EQ(lists_made, 2);
  // Two lists were made, but only one reference is still held, so the first was released when the
  // second came.
  EXPECT_EQ(list.references, 2);
  show_run_progress(main_window, 1, 2);
  EXPECT_EQ(list.calls, (calls{"init", "init", "state 2", "value 1/2"}));
}

// A stop: the bar where it stood, red (TBPF_ERROR, 4).
TEST_F(TaskbarProgress, AStopShowsTheSendsDoneInTheErrorState) {
  show_run_stopped(main_window, 3, 10);  // not yet announced
  EXPECT_TRUE(list.calls.empty());
  on_taskbar_button_created(main_window);
  show_run_progress(main_window, 3, 10);
  show_run_stopped(main_window, 3, 10);
  show_run_stopped(main_window, 0, 0);  // no count: no bar
  // The stop before the announcement adds nothing; 3/10 gives its value then state 4; the count of
  // 0 adds nothing.
  EXPECT_EQ(list.calls, (calls{"init", "state 2", "value 3/10", "value 3/10", "state 4"}));
  EXPECT_EQ(list.last_window, main_window);
}

TEST_F(TaskbarProgress, AListTakenForAnEarlierWindowIsNotUsed) {
  on_taskbar_button_created(main_window);
  // Kept only to be destroyed at the end; TearDown destroys the second window through main_window.
  HWND first = main_window;
  main_window = CreateWindowExA(0, "STATIC", "second", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  show_run_progress(main_window, 1, 2);
  show_run_stopped(main_window, 1, 2);
  clear_run_progress(main_window);
  EXPECT_EQ(list.calls, calls{"init"});
  DestroyWindow(first);
}

// The flash: until the window comes to the front; stopped only where it
// was started, and once.
std::vector<std::string> flashes;
// Logs whether the flash targets main_window, with its dwFlags and uCount, so the expected strings
// can tell the two apart.
BOOL WINAPI record_flash(PFLASHWINFO flash) {
  flashes.push_back((flash->hwnd == main_window ? "main " : "other ") + std::to_string(flash->dwFlags) +
                    " " + std::to_string(flash->uCount));
  return TRUE;
}

TEST(TaskbarFlash, FlashesUntilTheWindowIsInFrontAndStopsOnlyItsOwnFlash) {
  main_window = CreateWindowExA(0, "STATIC", "flash", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  flashes.clear();
  set_window_flasher(record_flash);
  // Of these calls, only the start and one stop on main_window are expected to be logged; the stop
  // before any start, the one on null and the second stop add nothing.
  stop_flashing(main_window);  // nothing was started
  flash_until_active(main_window);
  stop_flashing(nullptr);
  stop_flashing(main_window);
  stop_flashing(main_window);
  set_window_flasher(nullptr);
  DestroyWindow(main_window);
  main_window = nullptr;
  // FLASHW_ALL | FLASHW_TIMERNOFG = 3 | 12; FLASHW_STOP = 0.
  EXPECT_EQ(flashes, (calls{"main 15 0", "main 0 0"}));
}

}  // namespace

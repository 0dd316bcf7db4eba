#include "sending/taskbar_progress_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "tests/sending/taskbar_list_recorder_win32.h"

namespace {

using calls = std::vector<std::string>;

// The window whose button shows the progress.
HWND main_window = nullptr;

taskbar_list_recorder* recorder = nullptr;
int lists_made = 0;

HRESULT make_recorder(ITaskbarList3** list) {
  ++lists_made;
  recorder->AddRef();
  *list = recorder;
  return S_OK;
}

class TaskbarProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder = &list;
    lists_made = 0;
    set_taskbar_list_maker(make_recorder);
    main_window = CreateWindowExA(0, "STATIC", "progress", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(main_window);
  }
  void TearDown() override {
    release_taskbar_list();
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
  show_run_progress(main_window, 0, 0);
  show_run_progress(main_window, 0, -5);
  EXPECT_EQ(list.calls, calls{"init"});
}

TEST_F(TaskbarProgress, AListThatFailsToInitialiseIsLetGoAndNotUsed) {
  list.init_result = E_FAIL;
  on_taskbar_button_created(main_window);
  EXPECT_EQ(list.references, 1);
  show_run_progress(main_window, 1, 3);
  EXPECT_EQ(list.calls, calls{"init"});
}

// Explorer announces the button again after it restarted.
TEST_F(TaskbarProgress, AnotherAnnouncementTakesAFreshListAndLetsTheOldOneGo) {
  on_taskbar_button_created(main_window);
  on_taskbar_button_created(main_window);
  EXPECT_EQ(lists_made, 2);
  EXPECT_EQ(list.references, 2);
  show_run_progress(main_window, 1, 2);
  EXPECT_EQ(list.calls, (calls{"init", "init", "state 2", "value 1/2"}));
}

TEST_F(TaskbarProgress, AListTakenForAnEarlierWindowIsNotUsed) {
  on_taskbar_button_created(main_window);
  HWND first = main_window;
  main_window = CreateWindowExA(0, "STATIC", "second", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  show_run_progress(main_window, 1, 2);
  clear_run_progress(main_window);
  EXPECT_EQ(list.calls, calls{"init"});
  DestroyWindow(first);
}

}  // namespace

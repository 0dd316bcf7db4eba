// A run's progress on the taskbar button.
#include "sending/taskbar_progress_win32.h"

#include "runtime/runtime_win32.h"
#include "runtime/holders_win32.h"

namespace {

taskbar_list_maker_function taskbar_list_maker = nullptr;
com_reference<ITaskbarList3> taskbar_list;
// The window whose "TaskbarButtonCreated" gave the list; list_for_window hands the list out for no
// other window.
HWND taskbar_window = nullptr;

HRESULT make_taskbar_list(ITaskbarList3** list) {
  if (taskbar_list_maker) return taskbar_list_maker(list);
  return CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                          reinterpret_cast<void**>(list));
}

// The list, while it belongs to window.
ITaskbarList3* list_for_window(HWND window) {
  if (!taskbar_list || !window || taskbar_window != window) return nullptr;
  return taskbar_list.get();
}

}  // namespace

void set_taskbar_list_maker(taskbar_list_maker_function maker) { taskbar_list_maker = maker; }

void allow_taskbar_button_message(HWND window, UINT message) {
  if (window) ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
}

void on_taskbar_button_created(HWND window) {
  // The earlier list goes first, so a failed retake leaves none and every show call then does
  // nothing.
  taskbar_list.reset();
  taskbar_window = nullptr;
  ITaskbarList3* list = nullptr;
  // A success that hands back a null list counts as a failure.
  if (FAILED(make_taskbar_list(&list)) || !list) return;
  taskbar_list.reset(list);
  if (FAILED(list->HrInit())) {
    taskbar_list.reset();
    return;
  }
  taskbar_window = window;
  register_exit_routine(release_taskbar_list);
}

void show_run_progress(HWND window, std::int64_t done, std::int64_t count) {
  ITaskbarList3* list = list_for_window(window);
  // A count of zero or less shows nothing, so the total passed to SetProgressValue is always
  // positive.
  if (!list || count <= 0) return;
  list->SetProgressState(window, TBPF_NORMAL);
  list->SetProgressValue(window, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(count));
}

void show_run_stopped(HWND window, std::int64_t done, std::int64_t count) {
  ITaskbarList3* list = list_for_window(window);
  if (!list || count <= 0) return;
  // The value goes before the error state here; show_run_progress sets the state first.
  list->SetProgressValue(window, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(count));
  list->SetProgressState(window, TBPF_ERROR);
}

void clear_run_progress(HWND window) {
  if (ITaskbarList3* list = list_for_window(window)) list->SetProgressState(window, TBPF_NOPROGRESS);
}

void release_taskbar_list() {
  taskbar_list.reset();
  taskbar_window = nullptr;
}

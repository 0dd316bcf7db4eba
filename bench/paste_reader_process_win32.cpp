/*
 * Runs the bench's side of the paste reader. reader_start names a file mapping and a ready event
 * after this process's id, launches the reader with those names, and waits up to 10 s for the
 * event; it then reads the reader's window from the mapping. reader_tell_paste posts requests to
 * that window. reader_wait_for pumps this thread while polling the shared reads counter,
 * reader_results exposes the records, and reader_end closes the reader and unmaps. The other calls
 * depend on the view and window that reader_start sets.
 */
#include "bench/paste_reader_process_win32.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/runtime_win32.h"

namespace {

HANDLE mapping = nullptr;
paste_reader_shared* shared = nullptr;
HWND reader_window = nullptr;
PROCESS_INFORMATION process{};

std::wstring reader_path() {
  wchar_t path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  std::wstring folder(path, length);
  // Keeps the path up to and including its last backslash, so the reader is looked for beside this
  // program.
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"paste_reader.exe";
}

bool launch(const char* format, const std::wstring& mapping_name, const std::wstring& event_name) {
  std::wstring command = L"\"" + reader_path() + L"\" " + std::wstring(format, format + strlen(format)) +
                         L" " + mapping_name + L" " + event_name;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process) != 0;
}

}  // namespace

bool reader_start(const char* format) {
  std::wstring suffix = std::to_wstring(GetCurrentProcessId());
  // The process-id suffix keeps the names of benches running at once apart.
  std::wstring mapping_name = L"qqsend_bench_reads_" + suffix, event_name = L"qqsend_bench_ready_" + suffix;
  mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(paste_reader_shared),
                               mapping_name.c_str());
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
  if (mapping) shared = static_cast<paste_reader_shared*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  // Short-circuit order: the reader is launched only once the view and the event exist.
  bool started = shared && ready && launch(format, mapping_name, event_name) &&
                 WaitForSingleObject(ready, 10000) == WAIT_OBJECT_0;
  if (ready) CloseHandle(ready);
  if (!started) {
    std::printf("bench: the paste reader (%s) did not start\n", format);
    return false;
  }
  // The mapping holds the handle in 32 bits; here it is widened back to an HWND.
  reader_window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(shared->reader_window));
  return true;
}

HWND reader_window_handle() { return reader_window; }

void reader_tell_paste(int paste) {
  if (reader_window) PostMessageW(reader_window, paste_read_request, static_cast<WPARAM>(paste), 0);
}

int reader_wait_for(int pastes) {
  if (!shared) return 0;
  int seen = shared->reads;
  DWORD progress = GetTickCount();
  // The 5 s limit restarts whenever reads advances, so a long run ends only after 5 s without
  // progress.
  while (shared->reads < pastes && GetTickCount() - progress < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    process_events();
    if (shared->reads != seen) {
      seen = shared->reads;
      progress = GetTickCount();
    }
  }
  return shared->reads;
}

const paste_reader_shared& reader_results() { return *shared; }

void reader_end() {
  if (process.hProcess) {
    PostMessageW(reader_window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  if (shared) UnmapViewOfFile(shared);
  if (mapping) CloseHandle(mapping);
}

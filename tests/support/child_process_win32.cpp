// A child process and its output.
#include "tests/support/child_process_win32.h"

// The buffer starts zeroed, so a failed call gives an empty path.
std::wstring this_program() {
  wchar_t path[4096] = {};
  GetModuleFileNameW(nullptr, path, 4096);
  return path;
}

child_result run_child(const std::wstring& program, const std::wstring& argument) {
  child_result result;
  // An inheritable pipe, so the child can be given the write end as its output.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return result;
  // The read end is made not inheritable; a child holding it would keep the pipe open.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION process = {};
  // The program is quoted as the first word; the argument is appended as given, without quoting.
  std::wstring command = L"\"" + program + L"\" " + argument;
  BOOL started = CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &process);
  // The parent's write end must be closed before reading, or ReadFile would never see the end of
  // the output after the child exits.
  CloseHandle(write_end);
  char buffer[512];
  DWORD got = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) result.output.append(buffer, got);
  CloseHandle(read_end);
  if (started) {
    // After 60000 ms without an end, GetExitCodeProcess reports STILL_ACTIVE, which is what
    // exit_code then holds.
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &result.exit_code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  return result;
}

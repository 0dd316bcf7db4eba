#pragma once
// A test program run again as a child of itself (or another program run),
// for what only a process's end can show: the exit list, a run-time error,
// a box at the end.
#include <windows.h>

#include <string>

struct child_result {
  DWORD exit_code = STILL_ACTIVE;  // as it ended; STILL_ACTIVE when it did not start or end
  std::string output;              // its standard output and error
};

// This test program's own path.
std::wstring this_program();
// Runs program with one argument, collects its output, and waits up to a
// minute for its end.
child_result run_child(const std::wstring& program, const std::wstring& argument);

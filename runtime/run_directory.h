#pragma once
// The run directory: the folder of the program file, without a trailing
// backslash, in UTF-16 as the system gives it, so that a folder named
// outside the ANSI code page keeps its name. Portable: the Win32 start-up
// hands in the module path.
#include <string>

// The part of a module path before its last "\"; "" when there is none.
std::u16string directory_of_module_path(const std::u16string& module_path);

// Set once by runtime_init; "" before.
const std::u16string& run_directory();
void set_run_directory(const std::u16string& directory);

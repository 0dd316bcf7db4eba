#pragma once
// Paths longer than the system's MAX_PATH limit, for the file functions.
#include <string>

// The path as the file functions take it whatever its length: from
// MAX_PATH characters on, a drive path "C:\..." becomes "\\?\C:\..." and a
// share "\\server\share\..." becomes "\\?\UNC\server\share\...", which
// lifts the limit. Shorter paths and other forms stay as they are.
std::wstring long_path_form(const std::wstring& path);

// Paths in the form that lifts the MAX_PATH limit.
#include "runtime/long_path_win32.h"

#include <windows.h>

namespace {

bool is_drive_path(const std::wstring& path) {
  return path.size() >= 3 && path[1] == L':' && path[2] == L'\\' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

bool is_share_path(const std::wstring& path) {
  return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?' &&
         path[2] != L'.';
}

}  // namespace

std::wstring long_path_form(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  if (is_drive_path(path)) return L"\\\\?\\" + path;
  if (is_share_path(path)) return L"\\\\?\\UNC\\" + path.substr(2);
  return path;
}

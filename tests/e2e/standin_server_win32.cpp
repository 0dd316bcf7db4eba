// An in-process COM server for the HTML document class, for the end-to-end
// run: the real program creates its documents here instead of in MSHTML. A
// successful "copy" puts on the clipboard what a browser component puts for
// a selected image ("HTML Format" naming the picture's file), and each
// automation call is appended to a log beside this DLL (same name,
// extension ".log"). With QQSEND_STANDIN_NAME_TEXT set in the environment,
// the copy also puts the picture's file name as text, so that a paste into
// a window that takes only text (notepad) shows it; QQSEND_STANDIN_COPY_MS
// makes each copy take that long. QQSEND_STANDIN_PICTURE_COPY=ole or plain
// makes the copy the picture itself, put through OleSetClipboard or with
// SetClipboardData (tests/support/standin_picture_copy_win32.h), and
// QQSEND_STANDIN_BROKEN_FORMAT=unreadable or file adds a format that no
// reader gets.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/html_document_standin.h"

namespace {

std::string log_path_beside(HINSTANCE module) {
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  std::string log(path, length);
  std::string::size_type dot = log.find_last_of(".\\");
  if (dot != std::string::npos && log[dot] == '.') log.resize(dot);
  return log + ".log";
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(module);
    standin.copy_puts_picture_html = true;
    char set[8];
    standin.copy_puts_picture_name = GetEnvironmentVariableA("QQSEND_STANDIN_NAME_TEXT", set, sizeof set) > 0;
    char milliseconds[16] = {};
    if (GetEnvironmentVariableA("QQSEND_STANDIN_COPY_MS", milliseconds, sizeof milliseconds) > 0)
      standin.copy_milliseconds = static_cast<unsigned>(std::strtoul(milliseconds, nullptr, 10));
    char copy[16] = {};
    if (GetEnvironmentVariableA("QQSEND_STANDIN_PICTURE_COPY", copy, sizeof copy) > 0)
      standin.picture_copy = std::strcmp(copy, "ole") == 0     ? standin_picture_copy::ole
                             : std::strcmp(copy, "plain") == 0 ? standin_picture_copy::plain
                                                               : standin_picture_copy::none;
    char broken[16] = {};
    if (GetEnvironmentVariableA("QQSEND_STANDIN_BROKEN_FORMAT", broken, sizeof broken) > 0)
      standin.broken_format = std::strcmp(broken, "unreadable") == 0 ? standin_broken_format::unreadable
                              : std::strcmp(broken, "file") == 0     ? standin_broken_format::file_medium
                                                                     : standin_broken_format::none;
    standin.log_path = log_path_beside(module);
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return standin_class_object(clsid, iid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return standin_live_objects() == 0 ? S_OK : S_FALSE;
}

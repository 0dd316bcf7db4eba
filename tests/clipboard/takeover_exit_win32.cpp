// A program's life with a copy taken over, for the take-over's tests: puts
// the stand-in's copy of a small picture (through OLE or plain), takes it
// over, writes what the stand-in made to OUT in clipboard_reader's form
// (tests/clipboard/clipboard_reader_win32.cpp), and ends as the program
// does, through runtime_end, leaving the clipboard to other programs.
//   takeover_exit ole|plain OUT
// Exit code 0; 2 for a usage error, 3 when the copy or the take-over failed.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "clipboard/component_copy_win32.h"
#include "clipboard/component_takeover_win32.h"
#include "runtime/runtime_win32.h"
#include "tests/support/html_document_standin.h"
#include "tests/support/standin_picture_copy_win32.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  runtime_init();
  DWORD cookie = 0;
  register_standin_class(&cookie);
  standin.picture_copy = std::strcmp(argv[1], "ole") == 0 ? standin_picture_copy::ole : standin_picture_copy::plain;
  standin.picture.width = 3;
  standin.picture.height = 2;
  standin.picture.pixels = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255,
                            15, 25, 35, 255, 45, 55, 65, 255, 75, 85, 95, 255};
  bool taken = copy_image_to_clipboard(L"C:\\pictures\\9.jpg") &&
               take_over_component_copy().failure == takeover_failure::none;
  if (FILE* out = std::fopen(argv[2], "wb")) {
    std::fprintf(out, "pid %lu\n", GetCurrentProcessId());
    for (const standin_made_format& made : standin_picture_copy_made()) {
      std::fprintf(out, "%s %lu %lu\n", made.name.c_str(), static_cast<unsigned long>(made.medium),
                   static_cast<unsigned long>(made.bytes.size()));
      std::fwrite(made.bytes.data(), 1, made.bytes.size(), out);
      std::fputc('\n', out);
    }
    std::fclose(out);
  }
  CoRevokeClassObject(cookie);
  return runtime_end(taken ? 0 : 3);
}

// The folder the program runs from, where the pictures are.
#include "runtime/run_directory.h"

namespace {
std::u16string the_run_directory;
}

// In UTF-16 a backslash unit is always a backslash: no trail unit of a
// surrogate pair or of anything else takes its value.
std::u16string directory_of_module_path(const std::u16string& module_path) {
  std::size_t last = module_path.rfind(u'\\');
  return last == std::u16string::npos ? std::u16string() : module_path.substr(0, last);
}

const std::u16string& run_directory() { return the_run_directory; }

void set_run_directory(const std::u16string& directory) {
  the_run_directory = directory;
}

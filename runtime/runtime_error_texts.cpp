// Every text of the run-time error box, for the user's guide's test. A
// file of its own, so that the program, which never lists them, links
// none of it.
#include "runtime/runtime_error_text.h"

std::vector<std::string> runtime_error_texts() {
  std::vector<std::string> texts;
  for (int number = runtime_error_list_index; number <= runtime_error_window_creation; ++number)
    texts.push_back(runtime_error_text(number));
  return texts;
}

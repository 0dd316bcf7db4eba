#pragma once
// The run-time error box's texts (GBK), kept apart from the box itself so
// that the user's guide can be checked against them. Portable.
#include <string>
#include <vector>

// The error numbers the program raises.
enum : int {
  runtime_error_list_index = 1,    // a list element indexed outside the list
  runtime_error_out_of_memory = 2,  // a failed allocation
  runtime_error_window_creation = 3  // the main window could not be made
};

// The box's caption.
extern const char runtime_error_caption[];
// "运行时错误 N：…。程序将退出。"
std::string runtime_error_text(int number);
// The box's text for each number above.
std::vector<std::string> runtime_error_texts();

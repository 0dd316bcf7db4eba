// The run-time error box's texts.
#include "runtime/runtime_error_text.h"

#include "runtime/text.h"

namespace {

const char* error_description(int number) {
  switch (number) {
    case runtime_error_list_index: return "列表成员索引超出范围";
    case runtime_error_out_of_memory: return "内存不足";
    case runtime_error_window_creation: return "无法创建主窗口";
    default: return "未知错误";
  }
}

}  // namespace

const char runtime_error_caption[] = "运行时错误";

std::string runtime_error_text(int number) {
  return "运行时错误 " + int_to_text(number) + "：" + error_description(number) + "。程序将退出。";
}

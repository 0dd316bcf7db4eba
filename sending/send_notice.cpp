#include "sending/send_notice.h"

#include "runtime/text.h"

std::string picture_file_name(const std::string& path) {
  std::size_t name_start = 0;
  for (std::size_t i = 0; i < path.size(); i += char_size_at(path, i))
    if (path[i] == '\\') name_start = i + 1;
  return path.substr(name_start);
}

namespace {

const char* skip_reason(send_skip why) {
  switch (why) {
    case send_skip::missing_file: return "找不到这个文件";
    case send_skip::unreadable_picture: return "不是能读取的图片";
    case send_skip::picture_too_large: return "图片太大";
    case send_skip::clipboard_not_reached: return "没能放上剪贴板";
    default: return nullptr;
  }
}

}  // namespace

std::string skip_notice(send_skip why, const std::string& path) {
  const char* reason = skip_reason(why);
  if (reason == nullptr) return {};
  return "未发送 " + picture_file_name(path) + "：" + reason;
}

std::string refusal_notice(run_refusal why) {
  switch (why) {
    case run_refusal::own_window_in_front: return "未开始：请先点击聊天输入框，再按 F5";
    case run_refusal::target_changed: return "已停止：聊天窗口离开了前台";
    case run_refusal::elevated_target:
      return "未开始：聊天程序以更高权限运行，请以相同权限运行两者";
    default: return {};
  }
}

std::string hotkeys_taken_notice(bool f5_taken, bool f6_taken) {
  const char* again = "\n请关闭占用它的程序，再重新启动本程序。";
  if (f5_taken && f6_taken)
    return "F5（开始）和 F6（停止）已被其他程序占用，无法使用。"
           "\n请关闭占用它们的程序，再重新启动本程序。";
  if (f5_taken) return std::string("F5（开始）已被其他程序占用，无法用它开始发送。") + again;
  if (f6_taken)
    return std::string("F6（停止）已被其他程序占用，无法用它停止发送；"
                       "切换到其他窗口也会停止发送。") + again;
  return {};
}

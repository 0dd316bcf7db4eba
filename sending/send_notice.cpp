#include "sending/send_notice.h"

#include "runtime/text.h"

std::string picture_file_name(const std::string& path) {
  std::size_t name_start = 0;
  for (std::size_t i = 0; i < path.size(); i += char_size_at(path, i))
    if (path[i] == '\\') name_start = i + 1;
  return path.substr(name_start);
}

namespace {

// Every fixed text the window shows, in tables, so that notice_texts() can
// hand them all to the user's guide's check.
struct skip_text {
  send_skip why;
  const char* reason;
};
const skip_text skip_texts[] = {
    {send_skip::missing_file, "找不到这个文件"},
    {send_skip::unreadable_picture, "不是能读取的图片"},
    {send_skip::picture_too_large, "图片太大"},
    {send_skip::clipboard_not_reached, "没能放上剪贴板"},
};

struct refusal_text {
  run_refusal why;
  const char* notice;
};
const refusal_text refusal_texts[] = {
    {run_refusal::own_window_in_front, "未开始：请先点击聊天输入框，再按 F5"},
    {run_refusal::target_changed, "已停止：聊天窗口离开了前台"},
    {run_refusal::elevated_target, "未开始：聊天程序以更高权限运行，请以相同权限运行两者"},
};

struct hotkeys_text {
  bool f5_taken, f6_taken;
  const char* notice;
};
const hotkeys_text hotkeys_texts[] = {
    {true, true,
     "F5（开始）和 F6（停止）已被其他程序占用，无法使用。"
     "\n请关闭占用它们的程序，再重新启动本程序。"},
    {true, false,
     "F5（开始）已被其他程序占用，无法用它开始发送。"
     "\n请关闭占用它的程序，再重新启动本程序。"},
    {false, true,
     "F6（停止）已被其他程序占用，无法用它停止发送；切换到其他窗口也会停止发送。"
     "\n请关闭占用它的程序，再重新启动本程序。"},
};

const char* skip_reason(send_skip why) {
  for (const skip_text& t : skip_texts)
    if (t.why == why) return t.reason;
  return nullptr;
}

}  // namespace

std::string skip_notice(send_skip why, const std::string& path) {
  const char* reason = skip_reason(why);
  if (reason == nullptr) return {};
  return "未发送 " + picture_file_name(path) + "：" + reason;
}

std::string refusal_notice(run_refusal why) {
  for (const refusal_text& t : refusal_texts)
    if (t.why == why) return t.notice;
  return {};
}

std::string hotkeys_taken_notice(bool f5_taken, bool f6_taken) {
  for (const hotkeys_text& t : hotkeys_texts)
    if (t.f5_taken == f5_taken && t.f6_taken == f6_taken) return t.notice;
  return {};
}

std::vector<std::string> notice_texts(const std::string& picture_path) {
  std::vector<std::string> texts;
  for (const skip_text& t : skip_texts) texts.push_back(skip_notice(t.why, picture_path));
  for (const refusal_text& t : refusal_texts) texts.push_back(t.notice);
  for (const hotkeys_text& t : hotkeys_texts) texts.push_back(t.notice);
  return texts;
}

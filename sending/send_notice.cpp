// The texts of the send run's notices.
#include "sending/send_notice.h"

#include "sending/picture_path.h"

namespace {

// The fixed texts of the caption's notices, all in one place.
enum caption_text {
  not_sent,  // followed by the file's name, "：" and the reason
  missing_file,
  unreadable_picture,
  picture_too_large,
  out_of_memory,
  clipboard_not_reached,
  picture_not_taken,
  own_window_in_front,
  target_changed,
  elevated_target,
  count_not_whole,
  interval_not_whole,
  range_not_whole,
  pictures_not_taken,
  keys_not_delivered,
  read_unheard,
  no_picture,  // followed by the pictures' names
  caption_text_count
};

const char16_t* const caption_texts[caption_text_count] = {
    u"未发送 ",
    u"找不到这个文件",
    u"无法读取这张图片",
    u"图片太大",
    u"内存不足",
    u"没能复制到剪贴板",
    u"聊天窗口没有取走图片",
    u"未开始：请先点击聊天输入框，再按 F5",
    u"已停止：聊天窗口不在最前面了",
    u"未开始：聊天程序以更高权限运行，请让两者以相同权限运行",
    u"未开始：发送次数应为不小于 1 的整数",
    u"未开始：发送间隔应为不小于 0 的整数（毫秒）",
    u"未开始：图片范围应为整数",
    u"已停止：聊天窗口连续 3 次没有取走图片，请把光标放进聊天输入框",
    u"已停止：按键没有送达（聊天窗口权限更高，或屏幕已锁定）",
    u"已发送，但无法确认：有其他程序在读取剪贴板",
    u"未开始：文件夹里没有 ",
};

std::u16string text(caption_text which) { return caption_texts[which]; }

caption_text skip_reason(send_skip why) {
  switch (why) {
    case send_skip::missing_file: return missing_file;
    case send_skip::unreadable_picture: return unreadable_picture;
    case send_skip::picture_too_large: return picture_too_large;
    case send_skip::out_of_memory: return out_of_memory;
    case send_skip::clipboard_not_reached: return clipboard_not_reached;
    case send_skip::not_taken: return picture_not_taken;
    default: return caption_text_count;
  }
}

caption_text refusal_text(run_refusal why) {
  switch (why) {
    case run_refusal::own_window_in_front: return own_window_in_front;
    case run_refusal::target_changed: return target_changed;
    case run_refusal::elevated_target: return elevated_target;
    case run_refusal::count_not_whole: return count_not_whole;
    case run_refusal::interval_not_whole: return interval_not_whole;
    case run_refusal::range_not_whole: return range_not_whole;
    case run_refusal::pictures_not_taken: return pictures_not_taken;
    case run_refusal::keys_not_delivered: return keys_not_delivered;
    default: return caption_text_count;
  }
}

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

}  // namespace

std::u16string skip_notice(send_skip why, const std::u16string& path) {
  caption_text reason = skip_reason(why);
  if (reason == caption_text_count) return {};
  return text(not_sent) + picture_file_name(path) + u"：" + text(reason);
}

std::u16string refusal_notice(run_refusal why) {
  caption_text which = refusal_text(why);
  return which == caption_text_count ? std::u16string() : text(which);
}

std::u16string unheard_notice() { return text(read_unheard); }

std::u16string no_picture_notice(number_range reach, const std::u16string& extension) {
  std::u16string names = picture_name(reach.low, extension);
  if (reach.high != reach.low) names += u"～" + picture_name(reach.high, extension);
  return text(no_picture) + names;
}

std::string hotkeys_taken_notice(bool f5_taken, bool f6_taken) {
  for (const hotkeys_text& t : hotkeys_texts)
    if (t.f5_taken == f5_taken && t.f6_taken == f6_taken) return t.notice;
  return {};
}

std::vector<std::u16string> caption_notice_texts(const std::u16string& picture_path,
                                                number_range missing, const std::u16string& extension) {
  std::vector<std::u16string> texts;
  for (send_skip why : {send_skip::missing_file, send_skip::unreadable_picture,
                        send_skip::picture_too_large, send_skip::out_of_memory,
                        send_skip::clipboard_not_reached, send_skip::not_taken})
    texts.push_back(skip_notice(why, picture_path));
  for (int which = own_window_in_front; which < no_picture; ++which)
    texts.push_back(text(static_cast<caption_text>(which)));
  texts.push_back(no_picture_notice(missing, extension));
  return texts;
}

std::vector<std::string> hotkeys_notice_texts() {
  std::vector<std::string> texts;
  for (const hotkeys_text& t : hotkeys_texts) texts.push_back(t.notice);
  return texts;
}

/*
 * Supplies the fixed text of the box for a clipboard that could not be restored.
 */
#include "clipboard/user_clipboard_notice.h"

const char* user_clipboard_lost_notice() {
  return "没能把您原来复制的内容放回剪贴板：剪贴板一直被其他程序占用。";
}

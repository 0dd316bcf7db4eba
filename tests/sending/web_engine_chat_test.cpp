// The web-engine rule on the classes real chats and look-alikes show.
#include "sending/web_engine_chat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: the top-level window class, the focused window's class, and whether the pair counts as
// a web-engine chat.
struct chat_case {
  const char* name;
  std::u16string top_level_class;
  std::u16string focus_class;
  bool web_engine;
};

// The rows bear out the rule: the top-level class starts with "Chrome_WidgetWin_", or the focus
// class is exactly "Chrome_RenderWidgetHostHWND", both under ASCII case folding only. UTF-16
// strings let the full-width letter row test that.
TEST(WebEngineChat, TopLevelPrefixOrRenderWidgetFocus) {
  const chat_case cases[] = {
      {"Chromium app, page focused", u"Chrome_WidgetWin_1", u"Chrome_RenderWidgetHostHWND", true},
      {"Chromium app, focus elsewhere", u"Chrome_WidgetWin_1", u"", true},
      {"Chromium's other widget numbers", u"Chrome_WidgetWin_0", u"Edit", true},
      {"prefix alone", u"Chrome_WidgetWin_", u"", true},
      {"prefix with a longer tail", u"Chrome_WidgetWin_12345", u"", true},
      {"class in another case", u"chrome_widgetwin_1", u"", true},
      {"own frame, page focused", u"TXGuiFoundation", u"Chrome_RenderWidgetHostHWND", true},
      {"render widget in another case", u"QtWindow", u"chrome_renderwidgethosthwnd", true},
      {"classic chat", u"TXGuiFoundation", u"TXGuiFoundation", false},
      {"today's stand-in", u"qqsend_chat_receiver", u"Edit", false},
      {"nothing known", u"", u"", false},
      {"prefix without its underscore", u"Chrome_WidgetWin", u"", false},
      {"prefix not at the start", u"My_Chrome_WidgetWin_1", u"", false},
      {"render widget as the top level only", u"Chrome_RenderWidgetHostHWND", u"", false},
      {"render widget with a tail", u"Notepad", u"Chrome_RenderWidgetHostHWND2", false},
      {"render widget cut short", u"Notepad", u"Chrome_RenderWidgetHost", false},
      {"widget prefix as the focus only", u"Notepad", u"Chrome_WidgetWin_1", false},
      {"full-width letters are not ASCII case", u"Ｃhrome_WidgetWin_1", u"", false},
  };
  // The row's name is printed on failure, since the strings alone are hard to tell apart.
  for (const chat_case& c : cases)
    EXPECT_EQ(is_web_engine_chat(c.top_level_class, c.focus_class), c.web_engine) << c.name;
}

}  // namespace

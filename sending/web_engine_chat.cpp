/*
 * Decides from two window class names whether the chat is Chromium-based; letters A to Z compare
 * case-blind, and every other character must match exactly.
 */
#include "sending/web_engine_chat.h"

namespace {

char16_t ascii_lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool same_ascii_case_blind(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

}  // namespace

bool is_web_engine_chat(std::u16string_view top_level_class, std::u16string_view focus_class) {
  constexpr std::u16string_view widget_prefix = u"Chrome_WidgetWin_";
  constexpr std::u16string_view render_widget = u"Chrome_RenderWidgetHostHWND";
  // substr clamps, so a class shorter than the prefix, such as "Chrome_Widget", differs in size
  // and fails; "chrome_widgetwin_1" matches.
  return same_ascii_case_blind(top_level_class.substr(0, widget_prefix.size()), widget_prefix) ||
         same_ascii_case_blind(focus_class, render_widget);
}

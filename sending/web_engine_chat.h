#pragma once
// Whether the chat is a web-engine window (Chromium and the apps built on
// it), judged from its windows' classes. Such a chat reads a paste through
// the page's paste event, which carries a file list's files as they are
// but any bitmap only as a still PNG, so the send offers it the file.
// Portable: the caller reads the classes.
#include <string_view>

// top_level_class: the class of the chat's top-level window; focus_class:
// the class of the window with the keyboard focus in the chat's thread,
// empty when there is none. A web-engine chat when the first begins with
// "Chrome_WidgetWin_" or the second is "Chrome_RenderWidgetHostHWND". Class
// names compare without regard to ASCII case, as the system compares them.
bool is_web_engine_chat(std::u16string_view top_level_class, std::u16string_view focus_class);

// The run reads the chat's kind from real windows: the class of the chat's
// top-level window, or of the window with the focus in its thread.
#include "sending/chat_kind_win32.h"

#include <gtest/gtest.h>

namespace {

LRESULT CALLBACK plain_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(window, message, w, l);
}

void register_class(const wchar_t* name) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = plain_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = name;
  RegisterClassW(&window_class);
}

HWND make_window(const wchar_t* class_name, HWND parent = nullptr) {
  return CreateWindowExW(0, class_name, L"chat", parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW, 0, 0,
                         200, 100, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

struct kind_case {
  const char* name;
  const wchar_t* top_level_class;
  const wchar_t* focused_child_class;  // nullptr: the focus stays off the chat's children
  bool give_child_as_chat;             // the chat handle is the child's, not the top level's
  bool web_engine;
};

TEST(ChatKind, ReadFromTheWindowsClasses) {
  register_class(L"Chrome_WidgetWin_1");
  register_class(L"qqsend_test_classic_chat");
  register_class(L"Chrome_RenderWidgetHostHWND");
  const kind_case cases[] = {
      {"Chromium top level", L"Chrome_WidgetWin_1", nullptr, false, true},
      {"Chromium top level, handle of its child", L"Chrome_WidgetWin_1", L"Edit", true, true},
      {"own frame, focus in a render widget", L"qqsend_test_classic_chat", L"Chrome_RenderWidgetHostHWND", false,
       true},
      {"classic chat, focus in its edit box", L"qqsend_test_classic_chat", L"Edit", false, false},
      {"classic chat, no focus in it", L"qqsend_test_classic_chat", nullptr, false, false},
  };
  for (const kind_case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = make_window(c.top_level_class);
    ASSERT_NE(top, nullptr);
    HWND child = c.focused_child_class ? make_window(c.focused_child_class, top) : nullptr;
    ShowWindow(top, SW_SHOW);
    SetForegroundWindow(top);
    SetFocus(child ? child : nullptr);
    EXPECT_EQ(is_web_engine_window(c.give_child_as_chat ? child : top), c.web_engine);
    DestroyWindow(top);
  }
  EXPECT_FALSE(is_web_engine_window(nullptr));
}

}  // namespace

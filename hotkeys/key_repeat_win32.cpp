// One press of a held hotkey, where the system repeats it.
#include "hotkeys/key_repeat_win32.h"

#include <algorithm>
#include <vector>

namespace {

// A key whose press was let through, watched until it is seen let go.
struct watched_key {
  UINT key;
  bool seen_down;  // seen held since that press
  DWORD since;     // the press, in ticks
};

std::vector<watched_key> watched;
HWND timer_window = nullptr;
constexpr UINT_PTR watch_timer = 0x4B52;  // 'KR'
constexpr UINT poll_milliseconds = 15;
// A press whose key is never seen down (a message a program posted) is
// forgotten after this.
constexpr DWORD unseen_press_milliseconds = 100;

bool key_down(UINT virtual_key) {
  return (GetAsyncKeyState(static_cast<int>(virtual_key)) & 0x8000) != 0;
}

watched_key* find_watched(UINT key) {
  for (watched_key& w : watched)
    if (w.key == key) return &w;
  return nullptr;
}

// A timer message comes only once the queue holds no posted message, so
// repeats queued before the key went up are still taken for repeats.
void CALLBACK poll_watched_keys(HWND window, UINT, UINT_PTR id, DWORD) {
  DWORD now = GetTickCount();
  watched.erase(std::remove_if(watched.begin(), watched.end(),
                               [now](watched_key& w) {
                                 if (key_down(w.key)) return !(w.seen_down = true);
                                 return w.seen_down || now - w.since > unseen_press_milliseconds;
                               }),
                watched.end());
  if (watched.empty()) {
    KillTimer(window, id);
    timer_window = nullptr;
  }
}

bool watch(HWND window, UINT key) {
  if (timer_window != window) {
    if (timer_window) KillTimer(timer_window, watch_timer);
    timer_window = nullptr;
    if (!SetTimer(window, watch_timer, poll_milliseconds, poll_watched_keys)) return false;
    timer_window = window;
  }
  watched.push_back(watched_key{key, key_down(key), GetTickCount()});
  return true;
}

}  // namespace

// Wine may deliver the hotkey before the key reads as down, so a press
// found with the key up is still watched, and a later message that finds
// it down is a repeat.
bool is_held_key_repeat(HWND window, UINT virtual_key) {
  if (timer_window && !IsWindow(timer_window)) release_held_keys();  // its timer went with it
  if (watched_key* w = find_watched(virtual_key)) {
    if (w->seen_down || key_down(virtual_key)) return w->seen_down = true;
    return false;
  }
  watch(window, virtual_key);
  return false;
}

void release_held_keys() {
  if (timer_window) KillTimer(timer_window, watch_timer);
  timer_window = nullptr;
  watched.clear();
  watched.shrink_to_fit();
}

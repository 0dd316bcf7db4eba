#pragma once
// The chat a run types into: the window in front when the outermost run
// starts. Keys go to it and to no other window.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "sending/send_notice.h"

// Tests stand in for GetForegroundWindow.
using foreground_lookup_function = HWND (*)();
void set_foreground_lookup(foreground_lookup_function lookup);  // nullptr: GetForegroundWindow

// The integrity level (mandatory label RID) of the process that owns
// window, of this process for nullptr; nothing when it cannot be read.
using integrity_reader_function = std::optional<std::uint32_t> (*)(HWND window);
void set_integrity_reader(integrity_reader_function reader);  // nullptr: the process token
std::optional<std::uint32_t> token_integrity_level(HWND window);

// Takes the window in front as the target, unless it is own_window (or a
// window it owns, such as its message box), there is none, or its process
// runs at a higher integrity level; then says why and takes nothing.
run_refusal lock_target(HWND own_window);
// True while the target is the window in front.
bool target_in_front();
// The target while a run holds it; null otherwise.
HWND locked_target();
void release_target();

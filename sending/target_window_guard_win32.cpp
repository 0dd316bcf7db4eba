// The chat the run sends to, and whether it is still in front.
#include "sending/target_window_guard_win32.h"

#include <memory>

#include "runtime/holders_win32.h"
#include "sending/integrity_level.h"

namespace {

foreground_lookup_function foreground_lookup = nullptr;
integrity_reader_function integrity_reader = nullptr;
// Set only by lock_target once both of its checks pass; cleared at the start of every lock_target
// and by release_target.
HWND target = nullptr;

HWND window_in_front() { return foreground_lookup ? foreground_lookup() : GetForegroundWindow(); }

std::optional<std::uint32_t> integrity_of(HWND window) {
  return integrity_reader ? integrity_reader(window) : token_integrity_level(window);
}

// Asks once for the size alone; a size of zero means the label cannot be read. The level is the
// last subauthority of the label's SID, so a SID with no subauthorities yields nothing.
std::optional<std::uint32_t> level_of_token(HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  // DWORD-aligned storage for the label and the SID that follows it.
  std::unique_ptr<DWORD[]> buffer(new DWORD[size / sizeof(DWORD) + 1]);
  auto* label = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.get());
  if (!GetTokenInformation(token, TokenIntegrityLevel, label, size, &size)) return std::nullopt;
  PSID sid = label->Label.Sid;
  if (!sid || !IsValidSid(sid) || *GetSidSubAuthorityCount(sid) == 0) return std::nullopt;
  return *GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1u);
}

// The window itself, or a window it owns (its message box, say).
bool belongs_to(HWND window, HWND own_window) {
  // Climbs the owner chain until a window with no owner, so a dialog owned by a window that
  // own_window owns still counts.
  for (HWND w = window; w; w = GetWindow(w, GW_OWNER))
    if (w == own_window) return true;
  return false;
}

}  // namespace

void set_foreground_lookup(foreground_lookup_function lookup) { foreground_lookup = lookup; }
void set_integrity_reader(integrity_reader_function reader) { integrity_reader = reader; }

std::optional<std::uint32_t> token_integrity_level(HWND window) {
  DWORD process_id = GetCurrentProcessId();
  // With no window, the current process id stands; for a window, a zero thread id means its
  // process cannot be found.
  if (window && GetWindowThreadProcessId(window, &process_id) == 0) return std::nullopt;
  kernel_handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!process) return std::nullopt;
  HANDLE token_taken = nullptr;
  if (!OpenProcessToken(process.get(), TOKEN_QUERY, &token_taken)) return std::nullopt;
  kernel_handle token(token_taken);
  return level_of_token(token.get());
}

run_refusal lock_target(HWND own_window) {
  // Dropped first, so a refusal leaves no target and target_in_front is false until a lock
  // succeeds.
  target = nullptr;
  HWND front = window_in_front();
  if (!front || belongs_to(front, own_window))
    return run_refusal::own_window_in_front;
  // integrity_of(nullptr) gives this process's own level for the comparison.
  if (target_runs_higher(integrity_of(front), integrity_of(nullptr)))
    return run_refusal::elevated_target;
  target = front;
  return run_refusal::none;
}

// All three must hold: a target is locked, it is the window in front now, and its handle still
// names a window.
bool target_in_front() { return target && window_in_front() == target && IsWindow(target); }

HWND locked_target() { return target; }

void release_target() { target = nullptr; }

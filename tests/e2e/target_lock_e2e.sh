#!/usr/bin/env bash
# The real program under Wine: keys go only into the window that was in
# front at F5, and a hotkey held by another program is named at start.
#   target_lock_e2e.sh QQSEND_EXE STANDIN_DLL PROBE_EXE
# Two notepads stand for the chat and for another window; the stand-in DLL
# serves the HTML document class, so each paste shows as a file name.
set -uo pipefail
[ $# = 3 ] || { echo "usage: $0 QQSEND_EXE STANDIN_DLL PROBE_EXE" >&2; exit 2; }
exe=$(realpath "$1") dll=$(realpath "$2") probe_exe=$(realpath "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/env.sh"
source "$root/scripts/session.sh"

# The end-to-end tests' prefix, a wineserver and an X display of their own.
export QQSEND_WINEPREFIX=${QQSEND_E2E_WINEPREFIX:-$QQSEND_WINEPREFIX-e2e}
unset QQSEND_DISPLAY
"$root/scripts/wine-prefix" || { echo "target_lock_e2e: the Wine prefix could not be made"; exit 1; }

work=$(mktemp -d /tmp/qqsend-lock-e2e.XXXXXX)
holder_pid=
cleanup() {
  rm -f "$work/held"
  [ -n "$holder_pid" ] && wait "$holder_pid" 2>/dev/null
  stop_wine; stop_xvfb; rm -rf "$work"
}
trap cleanup EXIT
start_xvfb || { echo "target_lock_e2e: Xvfb did not start"; exit 1; }
start_wine

clsid='{25336920-03F9-11CF-8FD0-00AA00686F13}'
failures=0
wine_cmd() { wine_env "$QQSEND_WINE" "$@"; }
probe() { wine_cmd "$work/probe.exe" "$@" 2>/dev/null; }
ok() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
expect_eq() { if [ "$2" = "$3" ]; then ok "$1"; else fail "$1: expected [$2], got [$3]"; fi; }
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

field() { probe main 5 | sed -n "s/^$1=//p"; }
edits_enabled() {
  local state; state=$(probe main 5)
  for n in 1 2 3 4 5; do sed -n "s/^edit$n.enabled=//p" <<<"$state"; done | tr '\n' ' ' | sed 's/ $//'
}
all_enabled() { [ "$(edits_enabled)" = "1 1 1 1 1" ]; }
all_disabled() { [ "$(edits_enabled)" = "0 0 0 0 0" ]; }
text_of() { probe window-text "$1"; echo x; }  # the x keeps trailing newlines
lines_of() { probe window-text "$1" | grep -c . || true; }
has_lines() { [ "$(lines_of "$1")" -ge "$2" ]; }

desktop=
press() { xdotool windowfocus "$desktop" 2>/dev/null; xdotool key "$@"; }

program_pid=
start_program() {
  wine_cmd "$work/qqsend.exe" </dev/null >/dev/null 2>&1 &
  program_pid=$!
}
close_program() {
  probe close-main
  wait_until 15 bash -c "! kill -0 $program_pid 2>/dev/null" || kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
}

# --- set-up: the program beside pictures 1..15, two notepads ---------------
cp "$exe" "$work/qqsend.exe"
cp "$dll" "$work/standin.dll"
cp "$probe_exe" "$work/probe.exe"
for n in $(seq 1 15); do printf 'picture %s\n' "$n" >"$work/$n.jpg"; done
: >"$work/chat.txt"
: >"$work/other.txt"
wine_cmd reg add "HKCR\\CLSID\\$clsid\\InprocServer32" /ve /d "$(wine_cmd winepath -w "$work/standin.dll")" /f >/dev/null 2>&1
wine_cmd reg add "HKCR\\CLSID\\$clsid\\InprocServer32" /v ThreadingModel /d Apartment /f >/dev/null 2>&1

for name in chat other; do
  wine_cmd notepad "$(wine_cmd winepath -w "$work/$name.txt")" </dev/null >/dev/null 2>&1 &
done
wait_until 30 bash -c "xdotool search --name 'Wine desktop' >/dev/null 2>&1" ||
  { echo "target_lock_e2e: Wine's virtual desktop did not appear"; exit 1; }
desktop=$(xdotool search --name 'Wine desktop' | head -n1)
wait_until 30 probe window-text chat.txt >/dev/null || { echo "target_lock_e2e: the first notepad did not start"; exit 1; }
wait_until 30 probe window-text other.txt >/dev/null || { echo "target_lock_e2e: the second notepad did not start"; exit 1; }

# --- the focus moves to another window during a run -----------------------
echo "== the focus moves to another window during a run"
start_program
probe main 30 >/dev/null || { fail "the main window appears"; exit 1; }
probe set-edit 1 50
probe set-edit 2 250
probe focus-window chat.txt >/dev/null || fail "the chat notepad comes forward"
press F5
if wait_until 30 has_lines chat.txt 2; then
  probe focus-window other.txt >/dev/null || fail "the other notepad comes forward"
  wait_until 10 all_enabled || true
  expect_eq "the run ends and the settings are back" "1 1 1 1 1" "$(edits_enabled)"
  sleep 1.5
  expect_eq "nothing is typed into the other window" "x" "$(text_of other.txt)"
  chat=$(text_of chat.txt)
  sleep 1
  expect_eq "nothing more is typed into the chat" "$chat" "$(text_of chat.txt)"
  caption=$(field caption)
  expect_eq "the caption says why the run stopped" "已停止：聊天窗口离开了前台" "${caption##* - }"
  # A paste whose Enter was refused stays in the chat without a line break.
  expect_eq "every counted send is an ended line in the chat" \
    "当前已发送：$(probe window-text chat.txt | tr -cd '\n' | wc -c)" "$(field label3.text)"
else
  fail "F5 in the chat notepad pastes pictures (chat: [$(probe window-text chat.txt)])"
fi

# --- F5 while the program's own window is in front -------------------------
echo "== F5 while the program's own window is in front"
probe focus-main >/dev/null || fail "the program's window comes forward"
before=$(text_of chat.txt)
press F5
sleep 1.5
expect_eq "no run starts" "1 1 1 1 1" "$(edits_enabled)"
caption=$(field caption)
expect_eq "the caption asks for a click into the chat" "未开始：请先点击聊天输入框，再按 F5" \
  "${caption##* - }"
expect_eq "nothing is typed into the chat" "$before" "$(text_of chat.txt)"
close_program

# --- F5 held by another program --------------------------------------------
echo "== F5 held by another program"
held=$(wine_cmd winepath -w "$work/held")
wine_cmd "$work/probe.exe" hold-key 116 "$held" </dev/null >/dev/null 2>&1 &
holder_pid=$!
if wait_until 30 test -e "$work/held"; then
  start_program
  box=$(probe message-box 30)
  expect_eq "a box tells the user at start" "box=found" "$(head -n1 <<<"$box")"
  expect_eq "the box's caption" "友情提醒" "$(sed -n 's/^box.caption=//p' <<<"$box")"
  expect_eq "the box names F5 and says another program holds it" \
    "F5（开始）已被其他程序占用，无法用它开始发送。请关闭占用它的程序，再重新启动本程序。" \
    "$(sed -n '/^box.text=/,$p' <<<"$box" | sed 's/^box.text=//' | tr -d '\r\n')"
  probe message-box-ok
  if probe main 30 >/dev/null; then
    ok "the window appears once the box is closed"
    expect_eq "the settings can be edited" "1 1 1 1 1" "$(edits_enabled)"
  else
    fail "the window appears once the box is closed"
  fi
  close_program
else
  fail "another program holds F5"
fi
rm -f "$work/held"
wait "$holder_pid" 2>/dev/null
holder_pid=

echo
if [ $failures = 0 ]; then echo "target_lock_e2e: all checks passed"; else echo "target_lock_e2e: $failures checks failed"; fi
[ $failures = 0 ]

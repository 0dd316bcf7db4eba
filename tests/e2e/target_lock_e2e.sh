#!/usr/bin/env bash
# The real program under Wine: keys go only into the window that was in
# front at F5, and a hotkey held by another program is named at start.
#   target_lock_e2e.sh QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE
# The chat stand-in (chat_receiver) is the chat and logs every Enter; a
# notepad is the other window that the focus moves to. The stand-in DLL
# serves the HTML document class; each copy puts the picture's file name as
# text too, so that a paste that reached the notepad would show there.
set -uo pipefail
[ $# = 4 ] || { echo "usage: $0 QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE" >&2; exit 2; }
exe=$(realpath "$1") dll=$(realpath "$2") probe_exe=$(realpath "$3") receiver_exe=$(realpath "$4")
source "$(dirname "$0")/e2e_common.sh"
e2e_start

# The x keeps trailing newlines; a probe that fails says so, since no
# window is no proof that nothing was typed.
text_of() { probe window-text "$1" || echo PROBE-FAILED; echo x; }

# Once the chat has two pictures, the notepad comes forward: the run ends
# with the settings back, and no paste and no Enter reach the notepad.
# False when the run sent nothing.
focus_moves_to_notepad_during_run() {
  if ! wait_until 30 received_at_least 2; then
    fail "F5 in the chat pastes pictures (chat: [$(received)])"
    return 1
  fi
  probe focus-window other.txt >/dev/null || fail "the other notepad comes forward"
  wait_until 10 all_enabled || true
  expect_eq "the run ends and the settings are back" "1 1 1 1 1" "$(edits_enabled)"
  sleep 1.5
  expect_eq "nothing is typed into the other window" "x" "$(text_of other.txt)"
}

# Closes the program's window and waits for it to end.
end_program() { probe close-main; wait_program_end; }

# --- set-up: the program beside pictures 1..15, the chat, a notepad --------
cp "$exe" "$work/qqsend.exe"
cp "$dll" "$work/standin.dll"
cp "$probe_exe" "$work/probe.exe"
cp "$receiver_exe" "$work/chat_receiver.exe"
cp "$e2e_root"/resources/samples/{1..15}.jpg "$work/"
: >"$work/other.txt"
register_standin "$work/standin.dll"
export QQSEND_STANDIN_NAME_TEXT=1

wine_start notepad "$(wine_cmd winepath -w "$work/other.txt")"
start_receiver "$work/chat_receiver.exe" "$work/received.log"
find_desktop
wait_until 30 probe window-text other.txt >/dev/null || { echo "target_lock_e2e: the notepad did not start"; exit 1; }

# --- the focus moves to another window during a run -----------------------
echo "== the focus moves to another window during a run"
start_program
probe set-edit 1 50
probe set-edit 2 250
focus_receiver
press F5
if focus_moves_to_notepad_during_run; then
  chat=$(received)
  sleep 1
  expect_eq "nothing more is typed into the chat" "$chat" "$(received)"
  expect_eq "the window says why the run stopped" "已停止：聊天窗口不在最前面了" "$(notice)"
  # A paste whose Enter was refused waits in the chat's input box, unlogged.
  expect_eq "every counted send is an Enter with a picture in the chat" \
    "当前已发送：$(received | grep -c '^enter .' || true)" "$(label3_text)"
fi

# --- the focus moves between two sends ---------------------------------------
# Without a wait, and with a copy that takes a while, nearly all of a send's
# time lies between its Enter and the next send's paste: the focus moves
# there, and that paste must not follow it.
echo "== the focus moves between two sends"
end_program
rm -f "$work/standin.log"
enters_before=$(received_count)
QQSEND_STANDIN_COPY_MS=300 start_program
focus_receiver
probe set-edit 1 20100
probe set-edit 2 0
press F5
if focus_moves_to_notepad_during_run; then
  # The send under way when the focus moved made its copy, and the check
  # before its paste stopped it: one copy more than the chat's Enters.
  sleep 0.5
  expect_eq "the last copy was not pasted: copies are the chat's Enters and one" \
    "$(($(received_count) - enters_before + 1))" \
    "$(grep -c '^range\.execCommand' "$work/standin.log" 2>/dev/null || true)"
fi

# --- F5 while the program's own window is in front -------------------------
echo "== F5 while the program's own window is in front"
probe focus-main >/dev/null || fail "the program's window comes forward"
before=$(received)
press F5
sleep 1.5
expect_eq "no run starts" "1 1 1 1 1" "$(edits_enabled)"
expect_eq "the window asks for a click into the chat" "未开始：请先点击聊天输入框，再按 F5" \
  "$(notice)"
expect_eq "nothing is typed into the chat" "$before" "$(received)"
end_program

# --- F5 held by another program --------------------------------------------
echo "== F5 held by another program"
held=$(wine_cmd winepath -w "$work/held")
wine_start "$work/probe.exe" hold-key 116 "$held"
holder_pid=$!
if wait_until 30 test -e "$work/held"; then
  # The box comes before the window: no waiting for the window here.
  wine_start "$work/qqsend.exe"
  program_pid=$!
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
  end_program
else
  fail "another program holds F5"
fi
rm -f "$work/held"
wait "$holder_pid" 2>/dev/null
e2e_finish

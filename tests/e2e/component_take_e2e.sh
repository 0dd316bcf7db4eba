#!/usr/bin/env bash
# The real program under Wine with the stand-in registered as the HTML
# component, which copies the picture itself as a real one may: through
# OleSetClipboard, then with SetClipboardData. The program takes the copy
# over, so that the chat's read of it is heard: a chat that reads late gets
# every Enter after its read, one that never reads none, and a clipboard
# tool in a third process leaves each send unheard (Enter after the
# interval, counted) unless it honours the marks.
#   component_take_e2e.sh QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE
set -uo pipefail
[ $# = 4 ] || { echo "usage: $0 QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE" >&2; exit 2; }
for f in "$@"; do [ -f "$f" ] || { echo "component_take_e2e: no file $f" >&2; exit 2; }; done
exe=$(realpath "$1") dll=$(realpath "$2") probe_exe=$(realpath "$3") receiver_exe=$(realpath "$4")
source "$(dirname "$0")/e2e_common.sh"
e2e_start

never_taken='已停止：聊天窗口连续 3 次没有取走图片，请把光标放进聊天输入框'
unheard='已发送，但无法确认：有其他程序在读取剪贴板'

enters_of() { printf 'enter %s.jpg\n' "$@"; }

cp "$exe" "$work/qqsend.exe"
cp "$dll" "$work/standin.dll"
cp "$probe_exe" "$work/probe.exe"
cp "$receiver_exe" "$work/chat_receiver.exe"
cp "$e2e_root"/resources/samples/{1..15}.jpg "$work/"
register_standin "$work/standin.dll"
find_desktop

for copy in ole plain; do
  export QQSEND_STANDIN_PICTURE_COPY=$copy
  echo "== the component copies through ${copy/ole/OLE}"
  start_program
  sent=0 drawn=0

  echo "-- a chat that reads each paste 400 ms late"
  start_receiver "$work/chat_receiver.exe" "$work/late-$copy.log" --read-after 400
  start_run 4 20
  wait_until 30 all_enabled || fail "the run ends by itself"
  expect_eq "every Enter comes after its picture was read ($copy)" \
    "$(enters_of $(pictures 4 1 15 $drawn))" "$(received_files)"
  sent=$((sent + 4)) drawn=$((drawn + 4))
  expect_eq "the counter equals the pictures read ($copy)" $sent "$(counter)"

  echo "-- a chat that never reads"
  start_receiver "$work/chat_receiver.exe" "$work/never-$copy.log" --never-read
  start_run 10 20
  wait_until 30 all_enabled || fail "the run stops by itself"
  drawn=$((drawn + 3))
  expect_eq "no Enter ($copy)" "" "$(received)"
  expect_eq "nothing is counted ($copy)" $sent "$(counter)"
  expect_eq "the window says the chat took nothing three times ($copy)" "$never_taken" "$(notice)"

  echo "-- a clipboard tool in a third process reads every change"
  start_receiver "$work/chat_receiver.exe" "$work/tool-$copy.log"
  probe clipboard-watch 20 >"$work/watch-$copy.txt" &
  watcher=$!
  sleep 1
  start_run 5 100
  wait_until 30 all_enabled || fail "the run ends by itself"
  tool_notice=$(notice)
  wait "$watcher"
  reads=$(sed -n 's/^reads=//p' "$work/watch-$copy.txt")
  if [ "${reads:-0}" -ge 5 ]; then ok "the tool read the pictures ($reads, $copy)"
  else fail "the tool read the pictures ($copy): got [$(cat "$work/watch-$copy.txt")]"; fi
  expect_eq "every picture arrives once, each with its Enter ($copy)" \
    "$(enters_of $(pictures 5 1 15 $drawn))" "$(received_files)"
  sent=$((sent + 5)) drawn=$((drawn + 5))
  expect_eq "every send is counted ($copy)" $sent "$(counter)"
  expect_eq "the run says the sends could not be confirmed ($copy)" "$unheard" "$tool_notice"

  echo "-- a clipboard tool that honours the marks; the chat reads 400 ms late"
  start_receiver "$work/chat_receiver.exe" "$work/marks-$copy.log" --read-after 400
  probe clipboard-watch-marks 15 >"$work/marks-$copy.txt" &
  watcher=$!
  sleep 1
  start_run 3 20
  wait_until 30 all_enabled || fail "the run ends by itself"
  wait "$watcher"
  expect_eq "the tool read none of the pictures ($copy)" 0 "$(sed -n 's/^reads=//p' "$work/marks-$copy.txt")"
  expect_eq "every Enter comes after the chat's own read ($copy)" \
    "$(enters_of $(pictures 3 1 15 $drawn))" "$(received_files)"
  sent=$((sent + 3)) drawn=$((drawn + 3))
  expect_eq "the three sends are counted ($copy)" $sent "$(counter)"
  close_program
done
unset QQSEND_STANDIN_PICTURE_COPY
unregister_standin
e2e_finish

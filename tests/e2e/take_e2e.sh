#!/usr/bin/env bash
# The real program under Wine, its own copy (no HTML document class): a
# send counts when the chat took its picture. The chat is the stand-in,
# reading each paste late, or never; a clipboard tool in a third process
# reads every clipboard change, or every one not marked for such tools.
#   take_e2e.sh QQSEND_EXE PROBE_EXE RECEIVER_EXE
set -uo pipefail
[ $# = 3 ] || { echo "usage: $0 QQSEND_EXE PROBE_EXE RECEIVER_EXE" >&2; exit 2; }
for f in "$@"; do [ -f "$f" ] || { echo "take_e2e: no file $f" >&2; exit 2; }; done
exe=$(realpath "$1") probe_exe=$(realpath "$2") receiver_exe=$(realpath "$3")
source "$(dirname "$0")/e2e_common.sh"
e2e_start

never_taken='已停止：聊天窗口连续 3 次没有取走图片，请把光标放进聊天输入框'

unregister_standin
cp "$exe" "$work/qqsend.exe"
cp "$probe_exe" "$work/probe.exe"
cp "$receiver_exe" "$work/chat_receiver.exe"
cp "$e2e_root"/resources/samples/{1..15}.jpg "$work/"

# --- a chat that reads 400 ms after each Ctrl+V ---------------------------------
echo "== a chat that reads each paste 400 ms late"
start_receiver "$work/chat_receiver.exe" "$work/late.log" --read-after 400
find_desktop
start_program
start_run 5 20
wait_until 30 all_enabled || fail "the run ends by itself"
# An Enter before its read would log an empty line, and the read the next.
expect_eq "every Enter comes after its picture was read" \
  "$(printf 'enter %s.jpg\n' $(pictures 5 1 15))" "$(received_files)"
expect_eq "the counter equals the pictures read" 5 "$(counter)"
expect_eq "the window shows no notice" "" "$(notice)"

# --- a chat that never reads ------------------------------------------------------
echo "== a chat that never reads"
start_receiver "$work/chat_receiver.exe" "$work/never.log" --never-read
start_run 10 20
# Three sends of 20 + 2,000 ms each.
wait_until 30 all_enabled || fail "the run stops by itself"
expect_eq "no Enter" "" "$(received)"
expect_eq "nothing is counted" 5 "$(counter)"
expect_eq "the window says the chat took nothing three times" "$never_taken" "$(notice)"

# --- a tool in a third process reads every change, marks or not; the chat reads -
# The tool's reads make the picture before the chat asks, so the chat's read
# is never heard: each send goes on after the interval, counted, and the run
# says once that it could not confirm.
echo "== a third process reads every clipboard change, ignoring the marks"
start_receiver "$work/chat_receiver.exe" "$work/third.log"
probe clipboard-watch 25 >"$work/watch.txt" &
watcher=$!
sleep 1
start_run 10 100
wait_until 30 all_enabled || fail "the run ends by itself"
unheard_notice=$(notice)
wait "$watcher"
reads=$(sed -n 's/^reads=//p' "$work/watch.txt")
if [ "${reads:-0}" -ge 10 ]; then ok "the third process read the pictures ($reads)"
else fail "the third process read the pictures: got [$(cat "$work/watch.txt")]"; fi
expect_eq "every picture arrives once, each with its Enter" \
  "$(printf 'enter %s.jpg\n' $(pictures 10 1 15 8))" "$(received_files)"
expect_eq "every send is counted" 15 "$(counter)"
expect_eq "the run is not stopped: it says the sends could not be confirmed" \
  '已发送，但无法确认：有其他程序在读取剪贴板' "$unheard_notice"

# --- a tool that honours the marks leaves every paste to the chat -----------------
echo "== a third process that honours the marks; the chat reads 400 ms late"
start_receiver "$work/chat_receiver.exe" "$work/marks.log" --read-after 400
probe clipboard-watch-marks 20 >"$work/watch-marks.txt" &
watcher=$!
sleep 1
start_run 5 20
wait_until 30 all_enabled || fail "the run ends by itself"
wait "$watcher"
expect_eq "the tool read none of the program's pictures" 0 \
  "$(sed -n 's/^reads=//p' "$work/watch-marks.txt")"
expect_eq "every Enter comes after the chat's own read" \
  "$(printf 'enter %s.jpg\n' $(pictures 5 1 15 18))" "$(received_files)"
expect_eq "the five sends are counted" 20 "$(counter)"

close_program
e2e_finish

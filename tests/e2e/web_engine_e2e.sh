#!/usr/bin/env bash
# The real program under Wine, sending into a chat built on a web engine (a
# window of class "Chrome_WidgetWin_1") and into today's chat stand-in: the
# first gets each picture's file alone, read from CF_HDROP with
# DragQueryFileW, naming the file the send read in a folder outside every
# code page, and no bitmap beside it that would arrive as a second picture;
# the second gets no file list at all. There is no HTML document class: the program's own
# copy sends.
#   web_engine_e2e.sh QQSEND_EXE PROBE_EXE RECEIVER_EXE
set -uo pipefail
[ $# = 3 ] || { echo "usage: $0 QQSEND_EXE PROBE_EXE RECEIVER_EXE" >&2; exit 2; }
for f in "$@"; do [ -f "$f" ] || { echo "web_engine_e2e: no file $f" >&2; exit 2; }; done
exe=$(realpath "$1") probe_exe=$(realpath "$2") receiver_exe=$(realpath "$3")
source "$(dirname "$0")/e2e_common.sh"
e2e_start

folder=$work/'照片 한글 ☺ é'
chat=$work/received.log

picture_of() { sed -n "s/^$1\.jpg //p" "$work/pictures.txt"; }
expected_enters() {  # source n...: what the chat shows, one Enter each
  local source=$1 n; shift
  for n in "$@"; do echo "enter $source:$n.jpg:$(picture_of "$n")"; done
}

# A run of count sends into the chat stand-in (options: --web-engine),
# with the program started afresh: the generator's first pictures.
send_run() {  # count option...
  start_receiver "$work/chat_receiver.exe" "$chat" "${@:2}"
  start_program "$folder/qqsend.exe"
  probe set-edit 1 "$1"
  probe set-edit 2 400
  focus_receiver
  press F5
}

# --- set-up: the program and pictures 1..15 in a foreign folder, no document class
unregister_standin
mkdir -p "$folder"
cp "$exe" "$folder/qqsend.exe"
cp "$e2e_root"/resources/samples/{1..15}.jpg "$folder/"
cp "$probe_exe" "$work/probe.exe"
cp "$receiver_exe" "$work/chat_receiver.exe"
describe_samples
find_desktop

echo "== a web-engine chat"
send_run 3 --web-engine
wait_until 30 received_at_least 3 || true
wait_until 10 all_enabled || fail "the run ends by itself"
expect_eq "each send arrives once, as the chosen picture's own file, found by CF_HDROP's path" \
  "$(expected_enters hdrop $(pictures 3 1 15))" "$(received)"
expect_eq "the three sends are counted" "${counter_prefix}3" "$(label3_text)"
close_program

echo "== today's chat stand-in"
send_run 3
wait_until 30 received_at_least 3 || true
wait_until 10 all_enabled || fail "the run ends by itself"
expect_eq "no file list reaches it: each picture arrives as pixels" "0" \
  "$(received | grep -cE ' (hdrop|filenamew):' || true)"
expect_eq "the chat received the run's three pictures" \
  "$(for n in $(pictures 3 1 15); do echo "enter $n.jpg:$(picture_of "$n")"; done)" "$(received_pictures)"
close_program
e2e_finish

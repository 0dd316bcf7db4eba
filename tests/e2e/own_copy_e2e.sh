#!/usr/bin/env bash
# The real program under Wine with no HTML document class at all (Wine has
# no component that copies): every picture must reach the clipboard through
# the program's own copy, and the user's clipboard must come back. The chat
# is the stand-in, which reads each paste as a chat does.
#   own_copy_e2e.sh QQSEND_EXE PROBE_EXE RECEIVER_EXE
set -uo pipefail
[ $# = 3 ] || { echo "usage: $0 QQSEND_EXE PROBE_EXE RECEIVER_EXE" >&2; exit 2; }
exe=$(realpath "$1") probe_exe=$(realpath "$2") receiver_exe=$(realpath "$3")
command -v convert >/dev/null || { echo "own_copy_e2e: ImageMagick's convert is missing"; exit 1; }
source "$(dirname "$0")/e2e_common.sh"
e2e_start

user_text='copied by the user 用户'

# Picture n is one colour of its own.
colour_of() { printf '%02X80%02X' $(($1 * 16)) $((255 - $1 * 16)); }

# Two RRGGBB colours within a JPEG's rounding of each other.
colour_near() {
  local i d
  [ ${#2} = 6 ] || return 1
  for i in 0 2 4; do
    d=$((16#${1:i:2} - 16#${2:i:2}))
    ((d >= -8 && d <= 8)) || return 1
  done
}

# What the chat received since the run's start: per Enter, each pasted
# item's file and size, or its text ("text:WORDS").
received_since=0
received_items() {
  received | tail -n +$((received_since + 1)) | sed -E 's/ (dib|png|html):([^:]*):([0-9x]*):[0-9a-f]*/ \2:\3/g'
}
# The clipboard once a picture is there, seconds at most, in one probe call:
# read in the same call, the picture is the one that came first.
picture_report() { probe clipboard-picture "$1" || echo PROBE-FAILED; }
run_started() { wait_until 10 all_disabled || fail "the run starts"; }
# The top-left pixels of the pictures the clipboard holds until the run
# ends, each once, in the order they came: looked at from outside, several
# times during each send's wait.
watch_pictures() {  # seconds at most
  local pixel last= deadline=$((SECONDS + $1))
  while ! all_enabled && [ $SECONDS -lt $deadline ]; do
    pixel=$(probe clipboard-picture | sed -n 's/^dib\.pixel=//p')
    if [ -n "$pixel" ] && [ "$pixel" != "$last" ]; then echo "$pixel"; last=$pixel; fi
    sleep 0.2
  done
}

# A run of count sends: the user's text on the clipboard, the chat in front.
# Each send's wait is long beside a probe's start, so that the first
# picture can be read before the next one comes, and the run seen going.
start_run() {  # count interval extension
  probe set-edit 1 "$1"
  probe set-edit 2 "$2"
  probe set-edit 5 "$3"
  probe clipboard-set "$user_text" || fail "the user's text is put on the clipboard"
  received_since=$(received_count)
  focus_receiver
  press F5
}

# --- set-up: no HTML document class; pictures of their own colours -----------
unregister_standin
cp "$exe" "$work/qqsend.exe"
cp "$probe_exe" "$work/probe.exe"
cp "$receiver_exe" "$work/chat_receiver.exe"
for n in $(seq 1 15); do
  convert -size 6x4 "xc:#$(colour_of "$n")" "PNG32:$work/$n.png" || { echo "own_copy_e2e: convert failed"; exit 1; }
  convert -size 16x16 "xc:#$(colour_of "$n")" -quality 95 "$work/$n.jpg"
  printf 'not a picture %s\n' "$n" >"$work/$n.bad"
done
run_url="file:///$(wine_cmd winepath -w "$work" | tr '\\' / | sed 's/ /%20/g')"

start_receiver "$work/chat_receiver.exe" "$work/received.log"
find_desktop
start_program

# --- during the wait, the chosen PNG is on the clipboard ------------------------
echo "== one PNG, looked at during its wait"
first=$(pictures 1 1 15)
start_run 1 4000 .png
report=$(picture_report 3)
run_started
if grep -q '^dib\.size=' <<<"$report"; then
  expect_eq "the formats are HTML Format, PNG, the two bitmaps and the history marks, in order" \
    "HTML Format,PNG,#17,#8,CanIncludeInClipboardHistory,CanUploadToCloudClipboard" \
    "$(sed -n 's/^formats=//p' <<<"$report" | cut -d, -f1-6)"
  expect_eq "no file list is offered" "" \
    "$(sed -n 's/^formats=//p' <<<"$report" | tr , '\n' | grep -E '^#15$|^FileName' | tr '\n' ' ')"
  expect_eq "the bitmap is the chosen picture's size" "6x4" "$(sed -n 's/^dib\.size=//p' <<<"$report")"
  expect_eq "the bitmap holds the chosen picture's pixels" "$(colour_of "$first")" \
    "$(sed -n 's/^dib\.pixel=//p' <<<"$report")"
  expect_eq "the HTML fragment names the chosen file" "<img src=\"$run_url/$first.png\">" \
    "$(sed -n 's/^html\.fragment=//p' <<<"$report")"
else
  fail "a picture is on the clipboard during the wait ($(tr '\n' ' ' <<<"$report"))"
fi
wait_until 15 all_enabled || fail "the run ends by itself"
expect_eq "the send is counted" 1 "$(counter)"
expect_eq "the user's clipboard text is back after the run" "$user_text" "$(probe clipboard-text)"

# --- JPEGs: every send counted, nothing of the user's pasted ----------------------
echo "== three JPEGs"
next=$(pictures 3 1 15 1)  # three different numbers, so each send shows as a new picture
start_run 3 4000 .jpg
run_started
seen=$(watch_pictures 30)
wait_until 30 all_enabled || fail "the run ends by itself"
read -ra seen_pixels <<<"$(tr '\n' ' ' <<<"$seen")"
read -ra next_numbers <<<"$next"
if [ ${#seen_pixels[@]} = 3 ]; then
  for i in 0 1 2; do
    if colour_near "$(colour_of "${next_numbers[i]}")" "${seen_pixels[i]}"; then
      ok "send $((i + 1)) put JPEG ${next_numbers[i]}'s pixels on the clipboard"
    else
      fail "send $((i + 1)) put JPEG ${next_numbers[i]}'s pixels on the clipboard: expected about $(colour_of "${next_numbers[i]}"), got [${seen_pixels[i]}]"
    fi
  done
else
  fail "three pictures came to the clipboard, one a send: saw [$(tr '\n' ' ' <<<"$seen")]"
fi
expect_eq "the three sends are counted" 4 "$(counter)"
# A paste of the user's text would show as a text item.
read -r a b c <<<"$(pictures 3 1 15 1)"
expect_eq "nothing the user copied is pasted: the chat got the three pictures" \
  "$(printf 'enter %s.jpg:16x16\n' "$a" "$b" "$c")" "$(received_items)"
expect_eq "the user's clipboard text is back after the run" "$user_text" "$(probe clipboard-text)"

# --- files that do not decode: skipped, the clipboard left to the user -----------
echo "== files that are not pictures"
last_bad=$(pictures 1 1 15 6)
start_run 3 3000 .bad
run_started
wait_until 20 all_enabled || fail "the run ends by itself"
expect_eq "no send is counted" 4 "$(counter)"
expect_eq "the window names the last file and why it was not sent" \
  "未发送 $last_bad.bad：无法读取这张图片" "$(notice)"
expect_eq "nothing is pasted" "" "$(received_items)"
expect_eq "the user's clipboard text is still there" "$user_text" "$(probe clipboard-text)"
close_program
e2e_finish

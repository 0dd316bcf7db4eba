#!/usr/bin/env bash
# The real program under Wine, used as a user would: a chat window (the
# project's stand-in, chat_receiver) has the focus, F5 and F6 are pressed
# on the X display, and what happened is read from outside: the pictures
# the chat received, and the program's edit boxes and counter.
#   send_run_e2e.sh QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE
# The stand-in DLL serves the HTML document class: each successful copy
# puts what a browser component puts for a selected image on the clipboard.
set -uo pipefail
[ $# = 4 ] || { echo "usage: $0 QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE" >&2; exit 2; }
for f in "$@"; do [ -f "$f" ] || { echo "send_run_e2e: no file $f" >&2; exit 2; }; done
exe=$(realpath "$1") dll=$(realpath "$2") probe_exe=$(realpath "$3") receiver_exe=$(realpath "$4")
source "$(dirname "$0")/e2e_common.sh"
e2e_start

# What the chat shows after these sends, one Enter each: the picture with
# its file name, size and colour hash.
expected_enters() {
  local n
  for n in "$@"; do echo "enter $n.jpg:$(picture_of "$n")"; done
}
picture_of() { sed -n "s/^$1\.jpg //p" "$work/pictures.txt"; }

# --- set-up: the program in a folder of its own with pictures 1..15 --------
cp "$exe" "$work/qqsend.exe"
cp "$dll" "$work/standin.dll"
cp "$probe_exe" "$work/probe.exe"
cp "$receiver_exe" "$work/chat_receiver.exe"
log=$work/standin.log
chat=$work/received.log
register_standin "$work/standin.dll"
describe_samples
expect_eq "the sample pictures differ from each other" 15 \
  "$(cut -d' ' -f2 "$work/pictures.txt" | sort -u | wc -l)"

start_receiver "$work/chat_receiver.exe" "$chat"
find_desktop

# --- the chat stand-in itself: pixels taken from each clipboard form ---------
# A 24-bit BMP of a PNG holds the same pixels; as CF_DIB (the file without
# its 14-byte file header) the chat must see the picture WIC decodes.
echo "== the chat stand-in reads pasted pixels"
cp "$e2e_root/resources/samples/3.png" "$work/3.png"
convert "$work/3.png" "BMP3:$work/3.bmp"
(cd "$work" && wine_cmd ./chat_receiver.exe --describe png.txt 3.png)
png_picture=$(sed -n 's/^3\.png //p' "$work/png.txt")
focus_receiver
probe clipboard-file PNG "$(wine_cmd winepath -w "$work/3.png")"
probe paste-and-enter
wait_until 10 received_at_least 1 || true
probe clipboard-file CF_DIB "$(wine_cmd winepath -w "$work/3.bmp")" 14
probe paste-and-enter
wait_until 10 received_at_least 2 || true
expect_eq "a pasted PNG and a pasted DIB arrive as the picture itself" \
  "enter png:-:$png_picture
enter dib:-:$png_picture" "$(received)"
start_receiver "$work/chat_receiver.exe" "$chat"

# --- a run stopped with F6 --------------------------------------------------
echo "== a run stopped with F6"
start_program
read_state
expect_eq "the edit boxes show their initial texts" "20100 20 1 15 .jpg" \
  "$(field edit1.text) $(field edit2.text) $(field edit3.text) $(field edit4.text) $(field edit5.text)"
expect_eq "the counter starts at 0" "${counter_prefix}0" "$(label3_text)"
expect_eq "the edit boxes are enabled at start" "1 1 1 1 1" "$(edits_enabled)"

# The chat needs time to read each paste; a longer interval than the
# default keeps it in step under Wine.
probe set-edit 2 250
rm -f "$log"
focus_receiver
press F5
if wait_until 30 received_at_least 4; then
  expect_eq "the edit boxes are disabled during the run" "0 0 0 0 0" "$(edits_enabled)"
  press F6
  wait_until 10 all_enabled || true
  expect_eq "the edit boxes are enabled after F6" "1 1 1 1 1" "$(edits_enabled)"
  sent=$(counter)
  settle
  got=$(received_pictures)
  expect_eq "the chat received one picture per counted send, in the generator's order" \
    "$(expected_enters $(pictures "$sent" 1 15))" "$got"
  settle
  expect_eq "nothing is sent after the stopped run" "$got" "$(received_pictures)"
  expect_eq "nothing is counted after the stopped run" "$sent" "$(counter)"
  expect_eq "every send of the run reached the document and was counted" "$sent" \
    "$(grep -c '^document\.write' "$log" 2>/dev/null || true)"
else
  fail "F5 in the chat sends pictures (received: [$(received)])"
  sent=$(counter)
fi

# --- a run that reaches its count -----------------------------------------
echo "== a run that reaches its count"
rm -f "$log"
start_receiver "$work/chat_receiver.exe" "$chat"
probe set-edit 1 3
focus_receiver
press F5
wait_until 20 counter_is $((sent + 3)) || true
wait_until 10 all_enabled || true
expect_eq "the counter goes on from the earlier run" "${counter_prefix}$((sent + 3))" \
  "$(label3_text)"
expect_eq "the edit boxes are enabled once the count is reached" "1 1 1 1 1" "$(edits_enabled)"
next=$(pictures 3 1 15 "$sent")
settle
expect_eq "the chat received the run's three pictures" "$(expected_enters $next)" \
  "$(received_pictures)"
run_dir=$(wine_cmd winepath -w "$work")
# Each send writes a document naming the picture's full path, then copies it.
expect_eq "each send's document names its picture in the run directory" \
  "$(for n in $next; do printf 'src="%s\\%s.jpg"\n' "$run_dir" "$n"; done)" \
  "$(grep '^document\.write' "$log" 2>/dev/null | grep -o 'src="[^"]*"')"
# Each call in order, and every object released before the next send.
one_send="document.write document.body body.createControlRange body.released document.getElementById"
one_send+=" range.add range.execCommand document.released range.released element.released"
expect_eq "each send makes the document's calls in order" "$one_send $one_send $one_send" \
  "$(cut -d' ' -f1 "$log" 2>/dev/null | tr '\n' ' ' | sed 's/ $//')"
close_program

# --- a picture missing: that send pastes nothing and is not counted -------
echo "== a picture missing"
first=$(pictures 5 1 15)
missing=$(cut -d' ' -f2 <<<"$first")
mv "$work/$missing.jpg" "$work/$missing.away"
start_receiver "$work/chat_receiver.exe" "$chat"
start_program
probe clipboard-set "copied by the user" || fail "the user's text is put on the clipboard"
probe set-edit 1 5
probe set-edit 2 300
focus_receiver
press F5
wait_until 10 all_disabled || fail "the run starts"
wait_until 20 all_enabled || fail "the run ends by itself"
expect_eq "the missing picture's send is not counted" "${counter_prefix}4" "$(label3_text)"
settle
expect_eq "the chat received the other four pictures and nothing the user copied" \
  "$(expected_enters $(sed "s/\b$missing\b//g" <<<"$first"))" "$(received_pictures)"
close_program
mv "$work/$missing.away" "$work/$missing.jpg"

# --- the HTML document class unavailable -----------------------------------
# The program copies each picture itself: every send reaches the chat as its
# picture, and a paste never sends what the user copied.
echo "== the HTML document class unavailable"
unregister_standin
rm -f "$log"
start_receiver "$work/chat_receiver.exe" "$chat"
start_program
probe clipboard-set "copied by the user" || fail "the user's text is put on the clipboard"
probe set-edit 1 3
probe set-edit 2 500
focus_receiver
press F5
wait_until 10 all_disabled || fail "the run starts"
wait_until 20 all_enabled || fail "the run ends by itself"
settle
expect_eq "the three sends are counted" "${counter_prefix}3" "$(label3_text)"
# The chat takes CF_DIB first: from the program's own copy the pixels must
# come from there, not from the file the HTML names.
expect_eq "the chat received the three pictures from the copy's bitmap, and nothing the user copied" \
  "$(expected_enters $(pictures 3 1 15) | sed 's/^enter /enter dib:/')" "$(received)"
expect_eq "no document reached the stand-in" "absent" "$([ -e "$log" ] && echo present || echo absent)"
close_program
register_standin "$work/standin.dll"

# --- the window closed during a run ------------------------------------------
echo "== the window closed during a run"
start_receiver "$work/chat_receiver.exe" "$chat"
start_program
probe set-edit 2 250
focus_receiver
press F5
if wait_until 30 received_at_least 2; then
  probe close-main
  wait_program_end
  expect_eq "the program ends normally when closed during a run" 0 "$program_rc"
  got=$(received_pictures)
  # The last paste may be waiting for its Enter when the window goes: that
  # Enter never comes, so that picture is never sent.
  expect_eq "the chat received the pictures sent before the close" \
    "$(expected_enters $(pictures "$(received_count)" 1 15))" "$got"
  settle
  expect_eq "nothing is sent after the window is gone" "$got" "$(received_pictures)"
else
  fail "F5 in the chat sends pictures"
  close_program
fi

# --- F5 held down: auto-repeat must do no harm --------------------------------
# The keyboard repeats a held key; the program asks for one press per press,
# and makes sure of it where the system (Wine here) repeats anyway. The key
# is held well past the keyboard's repeat delay, while the run goes on.
echo "== F5 held down"
start_receiver "$work/chat_receiver.exe" "$chat"
start_program
probe set-edit 1 3
probe set-edit 2 1000
focus_receiver
xdotool windowfocus "$desktop" 2>/dev/null
held_until=$((SECONDS + 3))
xdotool keydown F5
wait_until 3 all_disabled || fail "the run starts while F5 is held"
while [ $SECONDS -lt $held_until ]; do sleep 0.2; done
xdotool keyup F5
wait_until 60 all_enabled || fail "the run ends by itself"
settle
expect_eq "the program is still there" found "$(probe main 1 | sed -n 's/^main=//p')"
expect_eq "one run of three sends is counted" "${counter_prefix}3" "$(label3_text)"
expect_eq "the chat received the run's three pictures" "$(expected_enters $(pictures 3 1 15))" \
  "$(received_pictures)"
close_program

e2e_finish

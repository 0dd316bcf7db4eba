#!/usr/bin/env bash
# The real program in a folder whose name no ANSI code page holds all of,
# on a Chinese system (code page 936) and on a Western one (code page
# 1252): every picture reaches the chat, through the HTML document's copy
# and through the program's own copy, and the copy names the file by its
# real path.
#   foreign_folder_e2e.sh QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE
set -uo pipefail
[ $# = 4 ] || { echo "usage: $0 QQSEND_EXE STANDIN_DLL PROBE_EXE RECEIVER_EXE" >&2; exit 2; }
for f in "$@"; do [ -f "$f" ] || { echo "foreign_folder_e2e: no file $f" >&2; exit 2; }; done
exe=$(realpath "$1") dll=$(realpath "$2") probe_exe=$(realpath "$3") receiver_exe=$(realpath "$4")
source "$(dirname "$0")/e2e_common.sh"
e2e_start

folder_name='照片 한글 ☺ é'
folder=$work/$folder_name
chat=$work/received.log
log=$work/standin.log

expected_enters() {  # n...: what the chat shows, one Enter each
  local n
  for n in "$@"; do echo "enter $n.jpg:$(sed -n "s/^$n\.jpg //p" "$work/pictures.txt")"; done
}

# A Windows path as a file URL, as the program writes it: "\" becomes "/",
# every byte but letters, digits, "-._~" and "/" percent-encoded, the
# drive's colon kept.
file_url() {
  local b out=
  for b in $(printf '%s' "${1//\\//}" | od -An -tx1 -v); do
    case $b in
      2f | 2d | 2e | 5f | 7e | 3[0-9] | 4[1-9a-f] | 5[0-9a] | 6[1-9a-f] | 7[0-9a]) out+=$(printf "\\x$b") ;;
      *) out+="%${b^^}" ;;
    esac
  done
  echo "file:///${out/\%3A/:}"
}

clipboard_has_fragment() { probe clipboard-picture | grep -q '^html\.fragment=.'; }

# A run of count sends into the chat stand-in, with the program started
# afresh: the generator's first pictures.
send_run() {  # count interval
  start_receiver "$work/chat_receiver.exe" "$chat"
  start_program "$folder/qqsend.exe"
  probe set-edit 1 "$1"
  probe set-edit 2 "$2"
  focus_receiver
  press F5
}

# --- set-up: the program and pictures 1..15 in the foreign folder ----------
mkdir -p "$folder"
cp "$exe" "$folder/qqsend.exe"
cp "$e2e_root"/resources/samples/{1..15}.jpg "$folder/"
cp "$dll" "$work/standin.dll"
cp "$probe_exe" "$work/probe.exe"
cp "$receiver_exe" "$work/chat_receiver.exe"
describe_samples
find_desktop

for lang in zh_CN.UTF-8 en_US.UTF-8; do
  export QQSEND_WINE_LANG=$lang
  code_page=$([ "$lang" = zh_CN.UTF-8 ] && echo 936 || echo 1252)
  run_dir=$(wine_cmd winepath -w "$folder")
  first=$(pictures 3 1 15)

  echo "== code page $code_page: the HTML document's copy"
  register_standin "$work/standin.dll"
  rm -f "$log"
  send_run 3 250
  wait_until 30 counter_is 3 || true
  wait_until 10 all_enabled || true
  settle
  expect_eq "[$code_page] the chat received the three pictures" \
    "$(expected_enters $first | sed 's/^enter /enter html:/')" "$(received)"
  expect_eq "[$code_page] each document names its picture in the folder" \
    "$(for n in $first; do printf 'src="%s\\%s.jpg"\n' "$run_dir" "$n"; done)" \
    "$(grep '^document\.write' "$log" 2>/dev/null | grep -o 'src="[^"]*"')"
  read_state
  expect_eq "[$code_page] the program's window is there" found "$(field main)"
  expect_eq "[$code_page] Wine ran this pass under its code page" "$code_page" "$(field acp)"
  expect_eq "[$code_page] the window names no skipped or refused run" "" \
    "$(field notice.text | grep -oE '(未发送|未开始).*')"
  close_program

  echo "== code page $code_page: the program's own copy"
  unregister_standin
  send_run 3 2500
  if wait_until 10 clipboard_has_fragment; then
    expect_eq "[$code_page] the HTML fragment names the file by its address" \
      "<img src=\"$(file_url "$run_dir")/$(cut -d' ' -f1 <<<"$first").jpg\">" \
      "$(probe clipboard-picture | sed -n 's/^html\.fragment=//p')"
  else
    fail "[$code_page] a picture is on the clipboard during the wait"
  fi
  wait_until 30 counter_is 3 || true
  wait_until 10 all_enabled || true
  settle
  expect_eq "[$code_page] the chat received the three pictures from the copy's bitmap" \
    "$(expected_enters $first | sed 's/^enter /enter dib:/')" "$(received)"
  close_program
done

e2e_finish

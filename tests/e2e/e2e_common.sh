# Sourced by the end-to-end scripts: the e2e Wine prefix (one for all of
# them), a private X display and wineserver, the probe, and small helpers
# for checks and waiting. A script sources this, then calls e2e_start; its
# programs, Xvfb and wineserver end with it on every exit path.
e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$e2e_root/scripts/env.sh"
source "$e2e_root/scripts/session.sh"

export QQSEND_WINEPREFIX=${QQSEND_E2E_WINEPREFIX:-$QQSEND_WINEPREFIX-e2e}
unset QQSEND_DISPLAY  # a free display of its own

clsid='{25336920-03F9-11CF-8FD0-00AA00686F13}'
counter_prefix='当前已发送：'
failures=0
work=
desktop=
started_pids=()

# The work folder, X display and wineserver; exits with a reason on failure.
e2e_start() {
  "$e2e_root/scripts/wine-prefix" || { echo "e2e: the Wine prefix could not be made" >&2; exit 1; }
  work=$(mktemp -d /tmp/qqsend-e2e.XXXXXX)
  trap e2e_cleanup EXIT
  trap 'echo "e2e: interrupted" >&2; exit 130' INT
  trap 'exit 143' TERM
  start_xvfb || exit 1
  start_wine || exit 1
}

e2e_cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null; done
  stop_wine
  stop_xvfb
  [ -n "$work" ] && rm -rf "$work"
  return 0
}

wine_cmd() { wine_env "$QQSEND_WINE" "$@"; }
# A Windows program in the background, ended with the script.
wine_start() { wine_cmd "$@" </dev/null >/dev/null 2>&1 & started_pids+=($!); }
probe() { wine_cmd "$work/probe.exe" "$@" 2>/dev/null; }

ok() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
# what, expected, actual
expect_eq() {
  if [ "$2" = "$3" ]; then ok "$1"; else fail "$1: expected [$2], got [$3]"; fi
}
e2e_finish() {
  echo
  if [ $failures = 0 ]; then echo "e2e: all checks passed"; else echo "e2e: $failures checks failed"; fi
  [ $failures = 0 ]
}

# seconds, command...: true as soon as the command succeeds.
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
settle() { sleep "${1:-1}"; }

# The program's unseeded generator: count picture numbers in low..high,
# after skip earlier draws.
pictures() {  # count low high [skip]
  local count=$1 low=$2 high=$3 skip=${4:-0} state=1 i out=()
  for ((i = 0; i < skip + count; i++)); do
    state=$(((state * 214013 + 2531011) & 0xFFFFFFFF))
    if ((i >= skip)); then out+=($((low + ((state >> 16) & 0x7FFF) % (high - low + 1)))); fi
  done
  echo "${out[*]}"
}

# --- the program's window, read by the probe ------------------------------
state=
read_state() { state=$(probe main 5); }
field() { sed -n "s/^$1=//p" <<<"$state"; }
label3_text() { read_state; field label3.text; }
# The send run's notice, whole, as the window shows it; "" for none.
notice() { read_state; field notice.text; }
counter() { read_state; local t; t=$(field label3.text); echo "${t#"$counter_prefix"}"; }
edits_enabled() {  # prints the five enabled flags, e.g. "1 1 1 1 1"
  read_state
  echo "$(field edit1.enabled) $(field edit2.enabled) $(field edit3.enabled) $(field edit4.enabled) $(field edit5.enabled)"
}
all_enabled() { [ "$(edits_enabled)" = "1 1 1 1 1" ]; }
all_disabled() { [ "$(edits_enabled)" = "0 0 0 0 0" ]; }
counter_is() { [ "$(counter)" = "$1" ]; }

# --- the stand-in for the HTML document class -----------------------------
# Registered in both registry views: the 32-bit product reads the 32-bit one.
register_standin() {  # dll
  local view dll
  dll=$(wine_cmd winepath -w "$1")
  for view in 32 64; do
    wine_cmd reg add "HKCR\\CLSID\\$clsid\\InprocServer32" /ve /d "$dll" /f /reg:$view >/dev/null 2>&1
    wine_cmd reg add "HKCR\\CLSID\\$clsid\\InprocServer32" /v ThreadingModel /d Apartment /f /reg:$view >/dev/null 2>&1
  done
}
# The class unavailable: no key at all, so that no other server can answer.
unregister_standin() {
  local view
  for view in 32 64; do
    wine_cmd reg delete "HKCR\\CLSID\\$clsid" /f /reg:$view >/dev/null 2>&1 || true
  done
}

# --- keys and the program's life ------------------------------------------
find_desktop() {
  wait_until 30 bash -c "xdotool search --name 'Wine desktop' >/dev/null 2>&1" ||
    { fail "Wine's virtual desktop appears"; exit 1; }
  desktop=$(xdotool search --name 'Wine desktop' | head -n1)
}
press() {  # key names for xdotool, into the virtual desktop's X window
  xdotool windowfocus "$desktop" 2>/dev/null
  xdotool key "$@"
}

program_pid=
start_program() {  # exe (default: $work/qqsend.exe)
  wine_start "${1:-$work/qqsend.exe}"
  program_pid=$!
  if ! probe main 30 >/dev/null; then
    fail "the main window appears"
    exit 1
  fi
}

# Waits for the program to end and sets program_rc to its exit code, or to
# "running". Runs in this shell: only it can wait for its own child.
program_rc=
wait_program_end() {
  program_rc=0
  if ! wait_until 15 bash -c "! kill -0 $program_pid 2>/dev/null"; then
    program_rc=running
    kill "$program_pid" 2>/dev/null
    return
  fi
  wait "$program_pid" || program_rc=$?
}

close_program() {
  probe close-main
  wait_program_end
  expect_eq "the program ends normally when its window is closed" 0 "$program_rc"
}

# --- the chat stand-in (chat_receiver) -------------------------------------
# Its log has a line per Enter: "enter SOURCE:FILE:WxH:HASH ..." (see
# chat_receiver_win32.cpp).
receiver_pid=
receiver_log=
start_receiver() {  # exe log [option...]: --read-after MS, --never-read, --web-engine
  if [ -n "$receiver_pid" ]; then kill "$receiver_pid" 2>/dev/null; wait "$receiver_pid" 2>/dev/null; fi
  receiver_log=$2
  rm -f "$receiver_log"
  wine_start "$1" --log "$(wine_cmd winepath -w "$receiver_log")" --at 0 0 800 180 "${@:3}"
  receiver_pid=$!
  wait_until 30 probe focus-receiver >/dev/null || { fail "the chat stand-in appears"; exit 1; }
}
focus_receiver() { probe focus-receiver >/dev/null || fail "the chat stand-in comes to the foreground"; }
received() { cat "$receiver_log" 2>/dev/null; }
received_count() { received | grep -c . || true; }
received_at_least() { [ "$(received_count)" -ge "$1" ]; }
# The log without each item's source: which clipboard format carried the
# pixels is the chat's business; the picture and its file are the test's.
received_pictures() { received | sed -E 's/ (dib|png|html):/ /g'; }
# The files of the pictures the chat got, one line per Enter.
received_files() { received | sed -E 's/ [a-z]+:([^:]*):[^ ]*/ \1/g'; }
# A run of count sends at interval ms into the chat stand-in, started with
# F5 while the stand-in has the focus.
start_run() {  # count interval
  probe set-edit 1 "$1"
  probe set-edit 2 "$2"
  focus_receiver
  press F5
  wait_until 10 all_disabled || fail "the run starts"
}
# Samples 1..15.jpg copied into $work and described by the chat stand-in
# ($work/chat_receiver.exe) into $work/pictures.txt, "NAME WIDTHxHEIGHT:HASH"
# each: what the chat's decoder sees, to compare what arrives with. Ends the
# script when they do not decode.
describe_samples() {
  cp "$e2e_root"/resources/samples/{1..15}.jpg "$work/"
  (cd "$work" && wine_cmd ./chat_receiver.exe --describe pictures.txt {1..15}.jpg)
  [ "$(grep -c 'x' "$work/pictures.txt" 2>/dev/null)" = 15 ] ||
    { fail "the sample pictures decode ($(cat "$work/pictures.txt" 2>/dev/null))"; exit 1; }
}

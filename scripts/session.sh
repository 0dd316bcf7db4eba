# Sourced: a private X display and the prefix's wineserver for one script.
# Each script ends only what it started itself: an X server already
# answering on QQSEND_DISPLAY, or a wineserver already serving the prefix
# (left by an earlier run, or another script's), is used and left alone.
#   start_xvfb / stop_xvfb     sets DISPLAY; QQSEND_DISPLAY picks the number
#   start_wine / stop_wine     the prefix's wineserver, booted once
#   end_session_on_exit        both stopped on every exit path, Ctrl+C too
QQSEND_XVFB_PID=
QQSEND_WINESERVER_OURS=0

x_answers() { DISPLAY=":$1" xdpyinfo >/dev/null 2>&1; }

# A lock whose process is gone was left by a killed server: it is no
# process of anyone's, and Xvfb refuses the display while it is there.
clear_stale_x_lock() {
  local n=$1 pid
  [ -e "/tmp/.X$n-lock" ] || return 0
  pid=$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)
  if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && [ ! -d "/proc/$pid" ]; then
    rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n" 2>/dev/null || true
  fi
}

start_xvfb() {
  local n=${QQSEND_DISPLAY:-} tries
  if [ -n "$n" ]; then
    if x_answers "$n"; then export DISPLAY=":$n"; return 0; fi
    clear_stale_x_lock "$n"
    try_xvfb "$n" && return 0
    echo "xvfb: display :$n did not start (in use by a server that does not answer?)" >&2
    return 1
  fi
  n=90
  for tries in 1 2 3 4 5; do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    try_xvfb "$n" && return 0
    n=$((n + 1))  # taken by someone starting at the same moment
  done
  echo "xvfb: no free display could be started" >&2
  return 1
}

try_xvfb() {  # display number
  Xvfb ":$1" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  QQSEND_XVFB_PID=$!
  local _
  for _ in $(seq 100); do
    if ! kill -0 "$QQSEND_XVFB_PID" 2>/dev/null; then
      wait "$QQSEND_XVFB_PID" 2>/dev/null || true
      QQSEND_XVFB_PID=
      return 1
    fi
    if x_answers "$1"; then export DISPLAY=":$1"; return 0; fi
    sleep 0.1
  done
  stop_xvfb
  return 1
}

stop_xvfb() {
  if [ -n "${QQSEND_XVFB_PID:-}" ]; then
    kill "$QQSEND_XVFB_PID" 2>/dev/null || true
    wait "$QQSEND_XVFB_PID" 2>/dev/null || true
  fi
  QQSEND_XVFB_PID=
  return 0
}

# The wineservers serving this prefix: their environment names it.
prefix_wineservers() {
  local pid
  for pid in $(pgrep -u "$(id -u)" wineserver 2>/dev/null); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null |
      grep -qxF "WINEPREFIX=$QQSEND_WINEPREFIX" && echo "$pid"
  done
  return 0
}

# One persistent wineserver for the whole run, so that each Windows program
# starts quickly. Booting once here keeps Wine's own services from holding
# a test's output pipes open.
start_wine() {
  if [ -z "$(prefix_wineservers)" ]; then
    wine_env wineserver -p || { echo "wine: the wineserver for $QQSEND_WINEPREFIX did not start" >&2; return 1; }
    QQSEND_WINESERVER_OURS=1
  fi
  wine_env "$QQSEND_WINE64" wineboot </dev/null >/dev/null 2>&1 ||
    { echo "wine: wineboot failed in $QQSEND_WINEPREFIX" >&2; return 1; }
}

# Ends the wineserver this script started, and with it every Wine process
# of the prefix (the programs started, Wine's own services).
stop_wine() {
  if [ "$QQSEND_WINESERVER_OURS" = 1 ]; then
    wine_env wineserver -k 2>/dev/null || true
    wine_env wineserver -w 2>/dev/null || true
  fi
  QQSEND_WINESERVER_OURS=0
  return 0
}

end_session_on_exit() {
  trap 'stop_wine; stop_xvfb' EXIT
  trap 'echo "interrupted" >&2; exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
}

# Whether this prefix's Wine runs a 32-bit Windows program: the smallest
# one, built now, must end with its own exit code.
wine_runs_i686() {
  local dir rc
  dir=$(mktemp -d)
  printf 'int main(void) { return 42; }\n' >"$dir/t.c"
  if ! i686-w64-mingw32-gcc -o "$dir/t.exe" "$dir/t.c" 2>/dev/null; then
    rm -rf "$dir"
    echo "wine: no i686 compiler to try 32-bit Wine with" >&2
    return 1
  fi
  wine_env "$QQSEND_WINE" "$dir/t.exe" </dev/null >/dev/null 2>&1
  rc=$?
  rm -rf "$dir"
  [ $rc = 42 ]
}

# Sourced by the other scripts: where caches live and how Wine is started.
# Every path can be overridden from the environment, so that two checkouts
# (or two test runs) can keep their own Wine prefix and X display.
QQSEND_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${QQSEND_CACHE:=${XDG_CACHE_HOME:-$HOME/.cache}/qqsend}"
: "${QQSEND_DEPS_PREFIX:=$QQSEND_CACHE/mingw-deps-4}"  # renamed when its build flags change
: "${QQSEND_WINEPREFIX:=$QQSEND_CACHE/wine-prefix}"
: "${QQSEND_BUILD:=$QQSEND_ROOT/build}"
export QQSEND_ROOT QQSEND_CACHE QQSEND_DEPS_PREFIX QQSEND_WINEPREFIX QQSEND_BUILD

# Wine sees code page 936 through the Chinese locale; only Wine gets it,
# so that compilers and tools keep speaking English.
: "${QQSEND_WINE_LANG:=zh_CN.UTF-8}"
export QQSEND_WINE_LANG

# Programs start through Debian's launcher, which picks the 32-bit loader
# (wine32) or the 64-bit one per executable. The prefix itself is 64-bit
# (its syswow64 filled by wine32), so Wine's own tools that boot or edit it
# (wineboot, regedit, winepath) run under the 64-bit loader.
: "${QQSEND_WINE:=/usr/bin/wine}"
: "${QQSEND_WINE64:=/usr/lib/wine/wine64}"
export QQSEND_WINE QQSEND_WINE64

# The environment every Wine process of the project gets.
wine_vars() {
  printf '%s\0' WINEPREFIX="$QQSEND_WINEPREFIX" WINEDEBUG="${WINEDEBUG:--all}" \
    WINEDLLOVERRIDES="${QQSEND_DLLOVERRIDES:-mscoree,mshtml=}" WINEARCH=win64 \
    LANG="$QQSEND_WINE_LANG" LC_ALL="$QQSEND_WINE_LANG"
}

wine_env() {
  local vars
  mapfile -d '' vars < <(wine_vars)
  env -u WINELOADER "${vars[@]}" "$@"
}

#!/usr/bin/env bash
# The desktop pass: the tests labelled "desktop" (which window has the
# keyboard, pop-ups in front, a window's close, the keyboard paths of the
# entry forms, menus and print screens) run on real X servers (Xvfb), each
# with a small window manager (openbox). Each test has an X server to itself
# while it runs, as its keys go to that server's one keyboard focus; a few
# servers let a few tests run at once. The tests run only on servers this
# script started and marked for them: run any other way (plain ctest on a
# desktop) they skip, so their keys never reach a user's own session.
#
# Skips with a line when no X server can be started; fails when a test
# fails. Where the pass must run (QMV_DESKTOP_REQUIRED=1, as .ci/run sets),
# a skip of the pass or of any of its tests fails. scripts/test.sh runs it
# after the offscreen pass; run it alone as
#   scripts/test-desktop.sh [build folder] [ctest arguments]
# for instance `scripts/test-desktop.sh build/test -R Touroku --repeat until-fail:20`.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-${QMV_TEST_BUILD:-build/test}}
shift $(($# ? 1 : 0))
# A server for every two cores, four at the least: a desktop test waits on
# its server and window manager as much as it computes, and each test has
# its server to itself.
cores=$(nproc 2>/dev/null || echo 4)
servers=${QMV_DESKTOP_SERVERS:-$((cores / 2 > 4 ? cores / 2 : 4))}
required=${QMV_DESKTOP_REQUIRED:-0}
[ "$required" = 0 ] && required=""

skip() {
  if [ -n "$required" ]; then
    echo "Desktop pass failed: $* (the desktop pass is required here: QMV_DESKTOP_REQUIRED)" >&2
    exit 1
  fi
  echo "Desktop pass skipped: $*"
  exit 0
}
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
command -v openbox >/dev/null || skip "openbox is not installed (scripts/install-deps.sh installs it)"

# The tests' temporary folders on a memory file system, as scripts/test.sh
# puts them (TMPDIR, when set, names where they go).
tests_tmp=""
if [ -z "${TMPDIR:-}" ]; then
  tests_tmp=$(scripts/memory-tmpdir.sh) && export TMPDIR="$tests_tmp"
fi
work=$(mktemp -d)
pids=()
stop() {
  # Window managers first, then their servers, each by the id it was started with.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$work"
  [ -z "$tests_tmp" ] || rm -rf "$tests_tmp"
}
trap stop EXIT

# Starts one X server with its window manager and adds its display number
# to `displays` (in this shell, so that the ids of what it started are kept).
# Xvfb picks a free display itself and writes its number once it takes
# clients; the window manager is up once it runs its start-up command. The
# screen is the smaller of the shop's two.
start_display() {
  local n=$1 display="" fifo="$work/display$1"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$fifo" >"$work/xvfb$n.log" 2>&1 &
  local xvfb=$!
  pids+=("$xvfb")
  read -r -t 20 display <"$fifo" || true
  if [ -z "$display" ] || ! kill -0 "$xvfb" 2>/dev/null; then
    tail -n 5 "$work/xvfb$n.log" >&2
    return 1
  fi
  DISPLAY=":$display" openbox --sm-disable --startup "touch $work/wm$n" >"$work/openbox$n.log" 2>&1 &
  local wm=$!
  pids+=("$wm")
  for _ in $(seq 1 100); do
    [ -e "$work/wm$n" ] && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -e "$work/wm$n" ]; then
    tail -n 5 "$work/openbox$n.log" >&2
    return 1
  fi
  displays+=("$display")
}

displays=()
for ((n = 0; n < servers; n++)); do
  start_display "$n" || break
done
((${#displays[@]})) || skip "no X server with a window manager could be started"

# The mark of this pass's servers: a token no other run knows, in a file
# named by each display number. The tests check it before they open their
# display; it goes with the work folder when the pass ends.
# A test that runs part of itself as another user (the tests of files that
# user may not write) reads the mark too.
token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
chmod 711 "$work"
mkdir -m 755 "$work/marks"
for d in "${displays[@]}"; do
  printf '%s\n' "$token" >"$work/marks/$d"
  chmod 644 "$work/marks/$d"
done
export QMV_DESKTOP_MARKS="$work/marks" QMV_DESKTOP_TOKEN="$token"

# ctest hands each test one display (a resource of the kind "displays"); the
# test programs set DISPLAY from it.
{
  echo '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  sep=""
  for d in "${displays[@]}"; do
    echo "$sep{\"id\": \"$d\", \"slots\": 1}"
    sep=","
  done
  echo ']}]}'
} >"$work/displays.json"

echo "Desktop pass on ${#displays[@]} X server(s) with openbox: ${displays[*]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -L '^desktop$' -j"${#displays[@]}" --timeout 300 \
      --resource-spec-file "$work/displays.json" "$@" 2>&1 | tee "$work/ctest.log"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] && [ -n "$required" ] && grep -q -e '\*\*\*Skipped' -e 'No tests were found' "$work/ctest.log"; then
  echo "Desktop pass failed: desktop tests were skipped or none ran (the desktop pass is required here: QMV_DESKTOP_REQUIRED)" >&2
  status=1
fi
exit "$status"

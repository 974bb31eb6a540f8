#!/usr/bin/env bash
# The desktop pass: the tests labelled "desktop" (which window has the
# keyboard, pop-ups in front, a window's close) run under an X server of
# their own (Xvfb) with a small window manager (openbox), one at a time, as
# they share the one keyboard. Skips with a line when no X server can be
# started; fails when a test fails. scripts/test.sh runs it after the
# offscreen pass; run it alone as `scripts/test-desktop.sh [build folder]`.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-${QMV_TEST_BUILD:-build/test}}

skip() {
  echo "Desktop pass skipped: $*"
  exit 0
}
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
command -v openbox >/dev/null || skip "openbox is not installed (scripts/install-deps.sh installs it)"

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT

# Xvfb picks a free display itself and writes its number once it takes
# clients. The screen is the smaller of the shop's two.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 display <"$work/display" || true
if [ -z "$display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  tail -n 5 "$work/xvfb.log" >&2
  skip "no X server could be started"
fi
export DISPLAY=":$display"

# The window manager is up once it runs its start-up command.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  [ -e "$work/wm-ready" ] && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e "$work/wm-ready" ]; then
  tail -n 5 "$work/openbox.log" >&2
  skip "the window manager did not start on display $DISPLAY"
fi

echo "Desktop pass on display $DISPLAY (Xvfb with openbox)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One at a time: the tests share the X server's one keyboard focus.
ctest --test-dir "$build" --output-on-failure -L '^desktop$' -j1 --timeout 300

#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and sanitizers, runs every test:
# first headless (offscreen), then the desktop pass under an X server with a window manager
# (skipped with its line where none can be started, unless QMV_DESKTOP_REQUIRED asks for it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${QMV_TEST_BUILD:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQMV_WERROR=ON -DQMV_SANITIZE=ON -DQMV_TESTS=ON -DQMV_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests labelled "desktop" need the window system: they run in the pass below.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 -LE '^desktop$'
scripts/test-desktop.sh "$build"

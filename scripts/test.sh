#!/usr/bin/env bash
# Installs what is missing, builds the tests twice with warnings as errors
# and runs every test in both: in the sanitizer build (Debug, AddressSanitizer
# and UndefinedBehaviorSanitizer), then in the clerk's build (the optimised
# build type scripts/run.sh builds the programs in, with Q_ASSERT and assert
# compiled out), so that a fault only the clerk's programs show is seen too.
# Each tree runs two passes: first headless (offscreen), then the desktop
# pass under an X server with a window manager (skipped with its line where
# none can be started, unless QMV_DESKTOP_REQUIRED asks for it). Every pass
# runs even when one before it failed; the script fails when any did. The
# benchmarks are built in the clerk's build, the optimised one they are
# meant for and the smaller: built with the sanitizers as well they would
# take some 6 GB more, and no pass runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${QMV_TEST_BUILD:-build/test}
release=${QMV_TEST_RELEASE_BUILD:-build/test-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQMV_WERROR=ON -DQMV_SANITIZE=ON -DQMV_TESTS=ON -DQMV_BENCH=OFF >/dev/null
# The build type here is the one scripts/run.sh builds.
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQMV_WERROR=ON -DQMV_SANITIZE=OFF -DQMV_TESTS=ON -DQMV_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --build "$release" -j"$(nproc)"
# The tests' temporary folders, their data folders among them, on a memory
# file system where the machine has one: there a database's commit waits
# for no disk, and on a machine whose disk is busy with other work that
# wait was most of a long test's time. TMPDIR, when set, names where they
# go instead.
tests_tmp=""
if [ -z "${TMPDIR:-}" ]; then
  tests_tmp=$(scripts/memory-tmpdir.sh) && export TMPDIR="$tests_tmp"
fi
trap '[ -z "$tests_tmp" ] || rm -rf "$tests_tmp"' EXIT
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for tree in "$build" "$release"; do
  echo "Offscreen pass in $tree"
  # The tests labelled "desktop" need the window system: they run in the pass below.
  ctest --test-dir "$tree" --output-on-failure -j"$(nproc)" --timeout 300 -LE '^desktop$' \
    || failed+=("the offscreen pass in $tree")
  scripts/test-desktop.sh "$tree" || failed+=("the desktop pass in $tree")
done
if ((${#failed[@]})); then
  printf 'Failed: %s\n' "${failed[@]}" >&2
  exit 1
fi

#!/usr/bin/env bash
# Installs what is missing, builds, makes a default data folder when there is none,
# then starts a program of the suite (zoriri unless another is named).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${QMV_RUN_BUILD:-build/release}
# scripts/test.sh runs every test in this build type too: the two stay alike.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQMV_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
export QMV_ROOT=${QMV_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/qmv}
program=${1:-zoriri}
shift || true
# The programs find \QMV\DATA\ in any spelling, so this looks for it the same
# way (the brackets make it a pattern; a plain word would not be matched at all).
shopt -s nocaseglob nullglob
data_folders=("$QMV_ROOT"/[q]mv/[d]ata/)
shopt -u nocaseglob nullglob
if ((${#data_folders[@]} == 0)); then
  echo "Creating a default data folder in $QMV_ROOT"
  "$build/tools/qb/qmv-createdb" --root "$QMV_ROOT" --quiet
fi
exe=$(find "$build/src" -maxdepth 3 -type f -executable -iname "$program" | head -n 1)
if [ -z "$exe" ]; then
  echo "No program named $program has been built yet." >&2
  exit 1
fi
exec "$exe" "$@"

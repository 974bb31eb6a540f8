#!/usr/bin/env bash
# Installs what is missing, builds, makes a default data folder when there is none,
# then starts a program of the suite (zoriri unless another is named).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${QMV_RUN_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQMV_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
export QMV_ROOT=${QMV_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/qmv}
program=${1:-zoriri}
shift || true
if [ ! -d "$QMV_ROOT/QMV/DATA" ] && [ ! -d "$QMV_ROOT/qmv/data" ]; then
  echo "Creating a default data folder in $QMV_ROOT"
  "$build/tools/qb/qmv-createdb" --root "$QMV_ROOT"
fi
exe=$(find "$build/src" -maxdepth 3 -type f -executable -iname "$program" | head -n 1)
if [ -z "$exe" ]; then
  echo "No program named $program has been built yet." >&2
  exit 1
fi
exec "$exe" "$@"

#!/usr/bin/env bash
# Compares benchmarks of two commits, run interleaved on the same machine.
#
#   bench/compare.sh BASE [HEAD] [options] [--] PROGRAM...
#
# BASE and HEAD are anything git names a commit by (HEAD by default); HEAD
# may also be "." for the work tree as it stands, uncommitted edits and all.
# PROGRAM is a benchmark program of bench/ without its folder (tally_bench,
# dador_bench, ...). Each commit is built in Release in a folder of its own
# outside the work tree (QMV_BENCH_CACHE, default ~/.cache/qmv-bench), kept
# for the next call, so a second comparison against the same base only
# builds what changed. Then every program runs for both commits, alternating
# which goes first, for a few rounds; each benchmark's median real time of
# both is printed with its spread (the fastest and the slowest of its runs)
# and the ratio HEAD/BASE of the medians, and one more than 10 % slower is
# flagged. The exit status is 1 when one is flagged, and 1 as well when a
# program fails (a benchmark that stops with an error fails its program).
#
# Options:
#   --rounds N     rounds of both commits (default 3; 0 only builds)
#   --repetitions N  runs of each benchmark in a round (default 1); every
#                  run counts towards the median
#   --filter RE    Google Benchmark's --benchmark_filter for every program
#   --jobs N       build jobs (default 4)
#   --threshold P  flag a benchmark more than P % slower (default 10)
#   --instructions FUNCTION
#                  count instructions instead of timing: each program of
#                  both commits runs once under valgrind's callgrind, which
#                  counts only inside the functions FUNCTION names (its
#                  --toggle-collect pattern, e.g. '*printRowTags*'); the
#                  counts of both and their ratio are printed, one more than
#                  P % higher flagged. The machine's load moves no count, so
#                  one run is enough; name benchmarks of a fixed number of
#                  iterations (--filter), so that both sides make the same
#                  calls.
#   -h, --help     this text
set -euo pipefail

# The head of this file, up to its first line that is no comment.
usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; exit 2; }

rounds=3 repetitions=1 filter="" jobs=4 threshold=10 instructions=""
revs=() progs=()
while (($#)); do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --repetitions) repetitions="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --threshold) threshold="$2"; shift 2 ;;
    --instructions) instructions="$2"; shift 2 ;;
    -h|--help) usage ;;
    --) shift; progs+=("$@"); break ;;
    *_bench) progs+=("$1"); shift ;;
    *) revs+=("$1"); shift ;;
  esac
done
((${#revs[@]} >= 1 && ${#revs[@]} <= 2 && ${#progs[@]} >= 1)) || usage
[[ "$rounds" =~ ^[0-9]+$ ]] || { echo "compare.sh: --rounds takes a whole number" >&2; exit 2; }
[[ "$repetitions" =~ ^[1-9][0-9]*$ ]] || { echo "compare.sh: --repetitions takes a whole number from 1" >&2; exit 2; }
((${#revs[@]} == 2)) || revs+=(HEAD)

repo="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
cache="${QMV_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qmv-bench}"
mkdir -p "$cache"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# Puts the sources of one revision in a folder of the cache and builds the
# programs there; prints the build folder. "." builds the work tree in place
# of a commit (its folder is named after the work tree's path).
build_rev() {
  local rev="$1" key src bld
  if [[ "$rev" == "." ]]; then
    key="tree-$(printf '%s' "$repo" | sha1sum | cut -c1-12)"
    src="$repo"
  else
    key="$(git -C "$repo" rev-parse --verify --quiet "$rev^{commit}")" ||
      { echo "compare.sh: no commit named $rev" >&2; exit 2; }
    src="$cache/$key/src"
  fi
  # A commit's sources and its build side by side, as every commit's are:
  # a source stands at the same place from each build folder, so that a
  # compiler cache whose base folder holds the cache (ccache's base_dir)
  # finds what one commit compiled for the next.
  bld="$cache/$key/build"
  (
    # Two comparisons at once against one base build it one after the other.
    flock 9
    if [[ "$rev" != "." && ! -f "$src/CMakeLists.txt" ]]; then
      rm -rf "$src.part" && mkdir -p "$src.part"
      git -C "$repo" archive "$key" | tar -x -C "$src.part"
      mv "$src.part" "$src"
    fi
    mkdir -p "$bld/logs"
    if [[ ! -f "$bld/build.ninja" ]]; then
      cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQMV_TESTS=OFF -DQMV_BENCH=ON "${launcher[@]}" >"$bld/logs/configure.log" 2>&1 ||
        { cat "$bld/logs/configure.log" >&2; exit 1; }
    fi
    for p in "${progs[@]}"; do
      if ! cmake --build "$bld" -j "$jobs" --target "$p" >"$bld/logs/$p.log" 2>&1; then
        if grep -q "unknown target" "$bld/logs/$p.log"; then
          echo "compare.sh: $rev has no $p; it is left out for that commit" >&2
        else
          cat "$bld/logs/$p.log" >&2
          exit 1
        fi
      fi
    done
  ) 9>"$cache/$key.lock" >&2
  printf '%s\n' "$bld"
}

echo "Building ${revs[0]} and ${revs[1]} in $cache ..." >&2
base_bld="$(build_rev "${revs[0]}")"
head_bld="$(build_rev "${revs[1]}")"
((rounds > 0)) || exit 0

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

if [[ -n "$instructions" ]]; then
  command -v valgrind >/dev/null || { echo "compare.sh: --instructions needs valgrind" >&2; exit 2; }
  counted=()
  [[ -n "$filter" ]] && counted+=("--benchmark_filter=$filter")
  printf '%-40s %16s %16s %7s\n' "program ($instructions)" "${revs[0]}" "${revs[1]}" ratio
  higher=0
  for p in "${progs[@]}"; do
    declare -A ir=()
    for s in base head; do
      bld="$base_bld"; [[ "$s" == head ]] && bld="$head_bld"
      bin="$bld/bench/$p"
      [[ -x "$bin" ]] || continue
      echo "counting: $p ($s)" >&2
      QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect="$instructions" \
        --callgrind-out-file="$out/$s.$p.callgrind" "$bin" "${counted[@]}" >/dev/null 2>"$out/err" ||
        { cat "$out/err" >&2; echo "compare.sh: $p of $s failed under callgrind" >&2; exit 1; }
      ir[$s]="$(awk '/^(summary|totals):/ { print $2; exit }' "$out/$s.$p.callgrind")"
    done
    if [[ -z "${ir[base]:-}" || -z "${ir[head]:-}" ]]; then
      printf '%-40s %16s %16s\n' "$p" "${ir[base]:--}" "${ir[head]:--}"
      continue
    fi
    line="$(awk -v b="${ir[base]}" -v h="${ir[head]}" -v t="$threshold" -v p="$p" 'BEGIN {
      r = b > 0 ? h / b : 0
      printf "%-40s %16.0f %16.0f %7.3f%s", p, b, h, r, (r > 1 + t / 100 ? "  HIGHER by more than " t " %" : "") }')"
    echo "$line"
    [[ "$line" == *HIGHER* ]] && higher=$((higher + 1))
    unset ir
  done
  exit $((higher > 0))
fi
bench_args=(--benchmark_format=console --benchmark_repetitions="$repetitions")
[[ -n "$filter" ]] && bench_args+=("--benchmark_filter=$filter")

for ((r = 1; r <= rounds; r++)); do
  sides=(base head)
  ((r % 2 == 0)) && sides=(head base)
  for p in "${progs[@]}"; do
    for s in "${sides[@]}"; do
      bld="$base_bld"; [[ "$s" == head ]] && bld="$head_bld"
      bin="$bld/bench/$p"
      [[ -x "$bin" ]] || continue
      echo "round $r/$rounds: $p ($s)" >&2
      QT_QPA_PLATFORM=offscreen "$bin" "${bench_args[@]}" \
        --benchmark_out="$out/$s.$p.$r.json" --benchmark_out_format=json >/dev/null 2>"$out/err" ||
        { cat "$out/err" >&2; echo "compare.sh: $p of $s failed" >&2; exit 1; }
    done
  done
done

python3 - "$out" "$threshold" "${revs[0]}" "${revs[1]}" <<'EOF'
import json, os, statistics, sys

folder, threshold, base_name, head_name = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
times = {}  # (program, benchmark) -> {"base": [...], "head": [...]}
errors = []
order = []
for f in sorted(os.listdir(folder)):
    if not f.endswith(".json"):
        continue
    side, prog = f.split(".")[0], f.split(".")[1]
    with open(os.path.join(folder, f)) as fh:
        text = fh.read()
    if not text.strip():
        continue  # the filter matched nothing in this program
    data = json.loads(text)
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or "real_time" not in b:
            continue
        key = (prog, b.get("run_name", b["name"]))
        if b.get("error_occurred"):
            # A program of an older commit ends well after a benchmark
            # stopped with an error; the time of that benchmark is no figure.
            errors.append(f"{prog}/{key[1]} ({side}): {b.get('error_message', '')}")
            continue
        if key not in times:
            times[key] = {"base": [], "head": []}
            order.append(key)
        times[key][side].append(b["real_time"] * scale.get(b.get("time_unit", "ns"), 1e-6))

def fmt(ms):
    return f"{ms * 1000:.1f} us" if ms < 1 else f"{ms:.2f} ms" if ms < 1000 else f"{ms / 1000:.2f} s"

# The median of one side's runs and their spread, the fastest to the slowest.
def cell(ms):
    return f"{fmt(statistics.median(ms)):>10} {'(' + fmt(min(ms)) + ' - ' + fmt(max(ms)) + ')':<23}"

width = max([len(f"{p}/{n}") for p, n in order] + [10])
print(f"{'benchmark':<{width}}  {'base':>10} {'(min - max)':<23}  {'head':>10} {'(min - max)':<23}  {'ratio':>6}")
print(f"{'(' + base_name + ' / ' + head_name + ')':<{width}}")
slower = 0
for key in order:
    b, h = times[key]["base"], times[key]["head"]
    name = f"{key[0]}/{key[1]}"
    if not b or not h:
        only = "base" if b else "head"
        print(f"{name:<{width}}  {cell(b or h)}  (only in {only})")
        continue
    mb, mh = statistics.median(b), statistics.median(h)
    ratio = mh / mb if mb > 0 else float("inf")
    flag = ""
    if ratio > 1 + threshold / 100:
        flag = f"  SLOWER by more than {threshold:g} %"
        slower += 1
    print(f"{name:<{width}}  {cell(b)}  {cell(h)}  {ratio:6.2f}{flag}")
if slower:
    print(f"\n{slower} benchmark(s) more than {threshold:g} % slower")
for e in errors:
    print(f"stopped with an error: {e}", file=sys.stderr)
sys.exit(1 if slower or errors else 0)
EOF

#!/usr/bin/env bash
# Counts the instructions of a benchmark's timed calls by callgrind, for
# several builds in one run, so the figures compare whatever the machine's
# load.
#
#   bench/instructions.sh --count FUNCTION --filter RE [--per N] [--] LABEL=PROGRAM...
#
# Each PROGRAM (a benchmark program of a build, bench/shared_bench) runs under
# callgrind once for every benchmark its --benchmark_list_tests gives for RE,
# counting only what runs inside calls of FUNCTION (a pattern as callgrind's
# --toggle-collect takes it, '*writeNewValue*'): a function the benchmark
# calls once a timed iteration, so its set-up is left out. The count is
# divided by N (the benchmark's fixed iterations, 1 by default) and printed
# as a table, one row a benchmark, one column a build.
#
#   bench/instructions.sh --count '*writeNewValue*' --filter BM_IniWriteOfANewValue --per 200 \
#     before=../old/bench/shared_bench after=build/bench/bench/shared_bench
#
# Options:
#   -h, --help     this text
set -euo pipefail

usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; exit 2; }

count="" filter="" per=1 builds=()
while (($#)); do
  case "$1" in
    --count) count="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    --per) per="$2"; shift 2 ;;
    -h|--help) usage ;;
    --) shift; builds+=("$@"); break ;;
    *=*) builds+=("$1"); shift ;;
    *) usage ;;
  esac
done
[[ -n "$count" && -n "$filter" && ${#builds[@]} -ge 1 ]] || usage
[[ "$per" =~ ^[1-9][0-9]*$ ]] || { echo "instructions.sh: --per takes a whole number from 1" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 2; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The benchmarks, by the first build's list.
first="${builds[0]#*=}"
mapfile -t names < <(QT_QPA_PLATFORM=offscreen "$first" --benchmark_list_tests --benchmark_filter="$filter")
((${#names[@]})) || { echo "instructions.sh: $filter names no benchmark of $first" >&2; exit 1; }

printf '%-48s' benchmark
for b in "${builds[@]}"; do printf ' %16s' "${b%%=*}"; done
printf '\n'
for name in "${names[@]}"; do
  printf '%-48s' "$name"
  # The name as a filter of its own: every character that means something
  # to a regular expression escaped.
  exact="^$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
  for b in "${builds[@]}"; do
    label="${b%%=*}" program="${b#*=}"
    file="$out/$label.out"
    if ! QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$count" \
        --callgrind-out-file="$file" "$program" --benchmark_filter="$exact" >/dev/null 2>"$out/err"; then
      cat "$out/err" >&2
      echo "instructions.sh: $program failed under callgrind" >&2
      exit 1
    fi
    ir="$(awk '/^(summary|totals):/ {print $2; exit}' "$file")"
    printf ' %16s' "$((ir / per))"
  done
  printf '\n'
done

#!/usr/bin/env bash
# Builds the libFuzzer targets once and fuzzes them, each for a while with its
# seed corpus, then prints a table of executions, coverage and crashes.
#   scripts/fuzz.sh [TARGET...] [--seconds N] [--parallel K] [--list]
# No TARGET: every target of the build (--list names them). The libraries are
# compiled once with coverage and sanitizers in build-fuzz/ and shared by all
# targets; only the fuzz targets and what they link are built (up to
# LUMIDOR_FUZZ_JOBS jobs, default 4). Each target runs N seconds (default
# 600), K targets at once (default 1). New corpus entries and crashing inputs
# stay outside the tree, in LUMIDOR_FUZZ_DIR (default ~/.cache/lumidor-fuzz)
# under the target's name: corpus/ (fed back in on the next run), crashes/,
# and the run's log. A crashing input that is mended belongs in the target's
# seed corpus in the tree, which replays as a test in every build.
#   LUMIDOR_SKIP_SETUP=1 skips the package check (setup.sh --fuzz).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

seconds=600
parallel=1
list=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --parallel) parallel="$2"; shift 2 ;;
    --list) list=1; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
case "$seconds$parallel" in *[!0-9]*) echo "fuzz.sh: --seconds and --parallel take whole numbers" >&2; exit 2 ;; esac

[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh" --fuzz

build="$LUMIDOR_ROOT/build-fuzz"
work="${LUMIDOR_FUZZ_DIR:-$HOME/.cache/lumidor-fuzz}"
jobs="${LUMIDOR_FUZZ_JOBS:-4}"

# Optimised enough that the targets run fast, assertions on, line tables for
# the stack traces; shared libraries link the twelve targets in a fraction of
# the time. Only the targets are built, never the tests.
echo "== configure $build"
CC=clang-14 CXX=clang++-14 cmake -S "$LUMIDOR_ROOT" -B "$build" -G Ninja -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" \
  -DLUMIDOR_FUZZ=ON -DLUMIDOR_SHARED_LIBS=ON -DLUMIDOR_HEADLESS_ONLY=ON -DLUMIDOR_UNITY=ON -DLUMIDOR_PCH=ON \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1 -fno-omit-frame-pointer" \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1 -fno-omit-frame-pointer" >/dev/null
manifest="$build/fuzz-targets.txt"

declare -A binary corpus options
known=()
while IFS='|' read -r name bin seeds opts; do
  [ -n "$name" ] || continue
  known+=("$name"); binary[$name]="$bin"; corpus[$name]="$seeds"; options[$name]="$opts"
done <"$manifest"
if [ "$list" = 1 ]; then printf '%s\n' "${known[@]}"; exit 0; fi
[ "${#targets[@]}" -gt 0 ] || targets=("${known[@]}")
for t in "${targets[@]}"; do
  [ -n "${binary[$t]:-}" ] || { echo "fuzz.sh: no fuzz target $t (--list names them)" >&2; exit 2; }
done

echo "== build ${targets[*]} ($jobs jobs)"
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LUMIDOR_TEST=1 VELTRIN_NO_SYSLOG=1 VELTRIN_UNATTENDED=1 QT_QPA_PLATFORM=offscreen

# One target for the whole time: libFuzzer stops at a crash, so it starts
# again on what is left, with the corpus it has grown. Its summary line goes
# to <dir>/summary: executions, coverage, features, crashes, seconds.
# The inputs libFuzzer kept in a folder for a crash, a leak, a time-out or
# running out of memory (not its slow units), written since the given time.
crashes_in() {
  find "$1" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
    -newermt "@$2" | wc -l
}

fuzz_one() {
  local t="$1" dir="$work/$1" start now left runs=0 execs=0 cov=0 ft=0 before e last
  mkdir -p "$dir/corpus" "$dir/crashes"
  : >"$dir/log"
  start=$(date +%s)
  while :; do
    now=$(date +%s); left=$((seconds - (now - start)))
    [ "$left" -gt 0 ] || break
    runs=$((runs + 1))
    before=$(crashes_in "$dir/crashes" 0)
    # shellcheck disable=SC2086
    (cd "$dir" && "${binary[$t]}" -max_total_time="$left" -print_final_stats=1 -artifact_prefix="$dir/crashes/" \
        ${options[$t]} "$dir/corpus" ${corpus[$t]}) >"$dir/run.log" 2>&1 || true
    cat "$dir/run.log" >>"$dir/log"
    e=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/run.log" | tail -1 | grep -o '[0-9]*$' || true)
    execs=$((execs + ${e:-0}))
    last=$(grep -E '^#[0-9]+.*cov: [0-9]+' "$dir/run.log" | tail -1 || true)
    if [ -n "$last" ]; then
      cov=$(sed -E 's/.*cov: ([0-9]+).*/\1/' <<<"$last")
      ft=$(sed -E 's/.*ft: ([0-9]+).*/\1/' <<<"$last")
    fi
    # Ended without a new crash: the time is up, or the target cannot start
    # (said in its log); it is not started again and again.
    if [ "$(crashes_in "$dir/crashes" 0)" -eq "$before" ] || [ "$runs" -ge 50 ]; then
      now=$(date +%s)
      [ $((seconds - (now - start))) -le 2 ] || echo "note: $t ended early, see $dir/log" >&2
      break
    fi
  done
  rm -f "$dir/run.log"
  echo "$execs $cov $ft $(crashes_in "$dir/crashes" "$start") $(( $(date +%s) - start ))" >"$dir/summary"
}

echo "== fuzz ${#targets[@]} target(s), $seconds s each, $parallel at once; corpora and crashes in $work"
running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

total=0
printf '\n%-20s %14s %10s %8s %9s %8s %8s  %s\n' target executions "per minute" coverage features crashes seconds \
  "crashing inputs"
for t in "${targets[@]}"; do
  read -r execs cov ft crashes took <"$work/$t/summary"
  total=$((total + crashes))
  found=""
  [ "$crashes" -eq 0 ] || found="$work/$t/crashes/"
  printf '%-20s %14s %10s %8s %9s %8s %8s  %s\n' "$t" "$execs" "$((execs * 60 / (took > 0 ? took : 1)))" "$cov" "$ft" \
    "$crashes" "$took" "$found"
done
[ "$total" -eq 0 ]

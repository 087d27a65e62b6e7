#!/usr/bin/env bash
# Every mode at 2000, 8000, 16000 and 30000 pixels a side: the benchmarks'
# build (build-bench/, RelWithDebInfo at -O2), then bench_scale runs the real
# process through the stand-in host, one job at a time, and prints its table.
# Arguments go to bench_scale (--sizes 2000,8000 --modes motion,radial
# --repeat 3 ...).
#   LUMIDOR_SKIP_SETUP=1 skips the package check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"
[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh" --bench
# A folder of the benchmarks' own, at -O2 whatever an earlier configure left:
# the test passes keep build/ at -O1 for their release pass, and the two must
# never measure or rebuild each other's objects.
build="$LUMIDOR_ROOT/build-bench"
cmake -S "$LUMIDOR_ROOT" -B "$build" -G Ninja -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" -DLUMIDOR_BENCH=ON \
  -DLUMIDOR_UNITY=ON -DLUMIDOR_PCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" \
  -DLUMIDOR_TEST_COMPILE_OPTIONS= >/dev/null
cmake --build "$build" -j "$LUMIDOR_JOBS" --target bench_scale
"$build/bench/scale/bench_scale" "$@"

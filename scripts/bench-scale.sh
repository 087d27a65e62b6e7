#!/usr/bin/env bash
# Every mode at 2000, 8000, 16000 and 30000 pixels a side: the release build
# with the benchmarks, then bench_scale runs the real process through the
# stand-in host, one job at a time, and prints its table. Arguments go to
# bench_scale (--sizes 2000,8000 --modes motion,radial --repeat 3 ...).
#   LUMIDOR_SKIP_SETUP=1 skips the package check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"
[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh" --bench
build="$LUMIDOR_ROOT/build"
cmake -S "$LUMIDOR_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIDOR_BENCH=ON \
  -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" >/dev/null
cmake --build "$build" -j "$LUMIDOR_JOBS" --target bench_scale
"$build/bench/scale/bench_scale" "$@"

#!/usr/bin/env bash
# Every mode at 2000, 8000, 16000 and 30000 pixels a side: the benchmarks'
# build (scripts/bench-build.sh: build-bench/, RelWithDebInfo at -O2), then
# bench_scale runs the real process through the stand-in host, one job at a
# time, and prints its table. Arguments go to bench_scale (--sizes 2000,8000
# --modes motion,radial --repeat 3 ...).
#   LUMIDOR_SKIP_SETUP=1 skips the package check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"
bash "$here/bench-build.sh" bench_scale
"$LUMIDOR_ROOT/build-bench/bench/scale/bench_scale" "$@"

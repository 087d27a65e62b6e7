#!/usr/bin/env bash
# Every benchmark once, in one sitting, pinned, and one table of ours / peer
# per row with its target beside it, the scale table included
# (bench/all_benchmarks.py). Builds the benchmarks' own folder first
# (scripts/bench-build.sh: build-bench/, RelWithDebInfo at -O2).
#   bash bench/all-benchmarks.sh [-c CPUS] [-b A,B] [-o DIR]
#     -c CPUS   taskset processor list (default: the last eight processors)
#     -b A,B    only these benchmarks (names as in bench/benchmarks.list)
#     -o DIR    where each run's output stays (default build-bench/bench-all-<date>-<time>)
#   LUMIDOR_SKIP_BUILD=1 runs what build-bench/ holds; LUMIDOR_SKIP_SETUP=1
#   skips the package check. A whole sitting takes about 50 minutes (bench_lens,
#   bench_scene_graph and bench_scale the longest).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../scripts/env.sh"
[ "${LUMIDOR_SKIP_BUILD:-0}" = 1 ] || bash "$here/../scripts/bench-build.sh"
exec python3 "$here/all_benchmarks.py" "$LUMIDOR_ROOT/build-bench" "$@"

#!/usr/bin/env bash
# The benchmarks' own build: build-bench/, RelWithDebInfo at -O2 whatever an
# earlier configure left there, with the benchmarks and their peers. The test
# passes never use it (their build/ stays at -O1), so neither measures nor
# rebuilds the other's objects. Builds the targets given, by default every
# benchmark program of bench/benchmarks.list.
#   LUMIDOR_SKIP_SETUP=1 skips the package check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"
[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh" --bench
build="$LUMIDOR_ROOT/build-bench"
cmake -S "$LUMIDOR_ROOT" -B "$build" -G Ninja -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" -DLUMIDOR_BENCH=ON \
  -DLUMIDOR_UNITY=ON -DLUMIDOR_PCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG" \
  -DLUMIDOR_TEST_COMPILE_OPTIONS= >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  mapfile -t targets < <(awk -F';' '!/^#/ && NF >= 2 { n = split($2, p, "/"); print p[n] }' \
    "$LUMIDOR_ROOT/bench/benchmarks.list" | sort -u)
cmake --build "$build" -j "$LUMIDOR_JOBS" --target "${targets[@]}"

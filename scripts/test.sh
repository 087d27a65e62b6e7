#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Lumidor once and runs the whole
# test suite from that build, which carries AddressSanitizer and UBSan:
#   1. the headless tests;
#   2. the GUI tests under Xvfb and the long tests (label no-sanitize);
#   3. the threaded tests (label threads) once more under ThreadSanitizer, in
#      a second build of just those tests and what they link.
# The builds use unity batches and precompiled headers (cmake/Lumidor.cmake).
# Ends with CTest's summary of each pass.
#   LUMIDOR_SKIP_SANITIZE=1  one plain RelWithDebInfo build (build/) instead,
#                            all tests, no ThreadSanitizer pass
#   LUMIDOR_SKIP_TSAN=1      skip the ThreadSanitizer pass
#   LUMIDOR_SKIP_SETUP=1     skip the package check
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh"

fast=(-DLUMIDOR_UNITY=ON -DLUMIDOR_PCH=ON)
# Optimised enough that the image tests run fast, line tables for the
# sanitizers' stack traces, assertions on.
checked_flags="-O1 -g1 -fno-omit-frame-pointer"

configure() { # <build dir> <extra cmake args...>
  local dir="$1"; shift
  cmake -S "$LUMIDOR_ROOT" -B "$dir" -G Ninja -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" "${fast[@]}" "$@" >/dev/null
}
run_ctest() { # <build dir> <extra ctest args...>
  local dir="$1"; shift
  (cd "$dir" && xvfb-run -a -s "-screen 0 1600x1200x24" \
      ctest --output-on-failure -j "$LUMIDOR_JOBS" --timeout 600 "$@")
}
# The sanitizers stop a test at the first report; leaks are not checked
# (Qt and the GL driver keep process-long allocations).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

if [ "${LUMIDOR_SKIP_SANITIZE:-0}" = 1 ]; then
  echo "== release build (all tests)"
  configure "$LUMIDOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$LUMIDOR_ROOT/build" -j "$LUMIDOR_JOBS"
  run_ctest "$LUMIDOR_ROOT/build"
  exit 0
fi

echo "== build (ASan + UBSan), serving both passes"
configure "$LUMIDOR_ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DLUMIDOR_SANITIZE=ON -DLUMIDOR_HEADLESS_ONLY=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="$checked_flags" -DCMAKE_C_FLAGS_DEBUG="$checked_flags"
cmake --build "$LUMIDOR_ROOT/build-asan" -j "$LUMIDOR_JOBS"
echo "== pass 1: headless tests"
run_ctest "$LUMIDOR_ROOT/build-asan" -LE 'gui|no-sanitize'
echo "== pass 2: GUI tests and long tests"
run_ctest "$LUMIDOR_ROOT/build-asan" -L 'gui|no-sanitize'

if [ "${LUMIDOR_SKIP_TSAN:-0}" != 1 ]; then
  echo "== pass 3: threaded tests under ThreadSanitizer"
  configure "$LUMIDOR_ROOT/build-tsan" -DCMAKE_BUILD_TYPE=Debug -DLUMIDOR_TSAN=ON -DLUMIDOR_HEADLESS_ONLY=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="$checked_flags" -DCMAKE_C_FLAGS_DEBUG="$checked_flags"
  # Only the executables of the tests labelled threads, and what they link.
  mapfile -t targets < <(cd "$LUMIDOR_ROOT/build-tsan" && ctest -N -L threads --show-only=json-v1 |
    python3 -c 'import json, os, sys
for t in json.load(sys.stdin)["tests"]:
    print(os.path.basename(t["command"][0]))')
  if [ "${#targets[@]}" -gt 0 ]; then
    cmake --build "$LUMIDOR_ROOT/build-tsan" -j "$LUMIDOR_JOBS" --target "${targets[@]}"
    run_ctest "$LUMIDOR_ROOT/build-tsan" -L threads
  fi
fi

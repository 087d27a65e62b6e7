#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Lumidor and runs the whole test
# suite: first the headless tests under AddressSanitizer + UBSan, then every
# test (GUI ones under Xvfb) in the normal build. Ends with CTest's summary.
#   LUMIDOR_SKIP_SANITIZE=1  skip the sanitizer pass
#   LUMIDOR_SKIP_SETUP=1     skip the package check
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh"

configure() { # <build dir> <extra cmake args...>
  local dir="$1"; shift
  cmake -S "$LUMIDOR_ROOT" -B "$dir" -G Ninja -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" "$@" >/dev/null
}
run_ctest() { # <build dir> <extra ctest args...>
  local dir="$1"; shift
  (cd "$dir" && xvfb-run -a -s "-screen 0 1600x1200x24" \
      ctest --output-on-failure -j "$LUMIDOR_JOBS" --timeout 600 "$@")
}

if [ "${LUMIDOR_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== sanitizer build (ASan + UBSan, headless tests)"
  configure "$LUMIDOR_ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DLUMIDOR_SANITIZE=ON -DLUMIDOR_HEADLESS_ONLY=ON
  cmake --build "$LUMIDOR_ROOT/build-asan" -j "$LUMIDOR_JOBS"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest "$LUMIDOR_ROOT/build-asan" -LE 'no-sanitize'
fi

echo "== release build (all tests)"
configure "$LUMIDOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$LUMIDOR_ROOT/build" -j "$LUMIDOR_JOBS"
run_ctest "$LUMIDOR_ROOT/build"

#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Lumidor and runs the whole test
# suite; every test is built once and run once, in the pass that suits it:
#   1. the layout of every tracked C and C++ file (check-format.sh), then
#      the headless tests, in a build with AddressSanitizer and UBSan;
#   2. the GUI tests (under Xvfb) and the long tests (label no-sanitize), in
#      a release build of just those tests and what they link or run;
#   3. on request (LUMIDOR_TSAN_PASS=1), the threaded tests (label threads)
#      once more, in a ThreadSanitizer build of just those tests and what
#      they link. CI leaves it out: a third build would take it past its
#      time budget on two cores.
# The builds use unity batches and precompiled headers (cmake/Lumidor.cmake).
# Ends with CTest's summary of each pass.
#   LUMIDOR_SKIP_SANITIZE=1  one plain RelWithDebInfo build (build/) of all
#                            tests instead, no sanitizers
#   LUMIDOR_TSAN_PASS=1      add the ThreadSanitizer pass
#   LUMIDOR_SKIP_SETUP=1     skip the package check
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh"

fast=(-DLUMIDOR_UNITY=ON -DLUMIDOR_PCH=ON)
# The sanitizer builds: libraries optimised enough that the image tests run
# fast, the test programs' own sources unoptimised (half the compile time of
# the build; see LUMIDOR_TEST_COMPILE_OPTIONS), line tables for the stack
# traces, assertions on.
checked=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1 -fno-omit-frame-pointer"
         "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1 -fno-omit-frame-pointer" -DLUMIDOR_TEST_COMPILE_OPTIONS=-O0)

# The release pass compiles at -O1: about a quarter less compile time than
# -O2 over the libraries it builds again, while the long tests still run in
# seconds (their heavy loops are vector intrinsics, not left to the
# optimiser). The test programs' own sources are unoptimised here too, except
# those whose own code carries the work (OPTIMIZED). The product's own
# Release build keeps its flags.
release=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
         -DLUMIDOR_TEST_COMPILE_OPTIONS=-O0)

configure() { # <build dir> <extra cmake args...>
  local dir="$1"; shift
  # A folder built before without unity batches drops its objects first:
  # checks that read every object of the build would see both layouts.
  if [ -f "$dir/build.ninja" ] && ! grep -q '^LUMIDOR_UNITY:BOOL=ON' "$dir/CMakeCache.txt" 2>/dev/null; then
    cmake --build "$dir" --target clean >/dev/null || true
  fi
  cmake -S "$LUMIDOR_ROOT" -B "$dir" -G Ninja -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" "${fast[@]}" "$@" >/dev/null
}
# The display is wide enough for an interface scale of 2 (the style caps the
# scale by the screen's size), so the 200 % screenshots are drawn at 200 %.
# -noreset: the server would reset whenever its last client leaves, and a test
# starting during that reset fails to connect.
run_ctest() { # <build dir> <extra ctest args...>
  local dir="$1"; shift
  (cd "$dir" && xvfb-run -a -s "-screen 0 2400x1600x24 -noreset" \
      ctest --output-on-failure -j "$LUMIDOR_JOBS" --timeout 600 "$@")
}
# The sanitizers stop a test at the first report; leaks are not checked
# (Qt and the GL driver keep process-long allocations). The ThreadSanitizer
# options and suppressions come with each test (cmake/Lumidor.cmake).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The layout first: it takes seconds and needs no build.
echo "== layout of the C and C++ files"
bash "$here/check-format.sh"

if [ "${LUMIDOR_SKIP_SANITIZE:-0}" = 1 ]; then
  echo "== release build (all tests)"
  configure "$LUMIDOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$LUMIDOR_ROOT/build" -j "$LUMIDOR_JOBS"
  run_ctest "$LUMIDOR_ROOT/build"
  exit 0
fi

echo "== pass 1: headless tests (ASan + UBSan)"
export LUMIDOR_TESTS_ONLY='' LUMIDOR_TESTS_SKIP='no-sanitize'
configure "$LUMIDOR_ROOT/build-asan" "${checked[@]}" -DLUMIDOR_SANITIZE=ON -DLUMIDOR_HEADLESS_ONLY=ON
cmake --build "$LUMIDOR_ROOT/build-asan" -j "$LUMIDOR_JOBS"
run_ctest "$LUMIDOR_ROOT/build-asan" -LE 'no-sanitize'

echo "== pass 2: GUI tests and long tests (release)"
export LUMIDOR_TESTS_ONLY='gui|no-sanitize' LUMIDOR_TESTS_SKIP=''
# Line tables are enough for a failing test's backtrace, and full debug
# information would double what every test executable links.
configure "$LUMIDOR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${release[@]}"
# Every library, tool and the product were compiled in pass 1: this pass
# builds only the tests it runs and what they run.
cmake --build "$LUMIDOR_ROOT/build" -j "$LUMIDOR_JOBS" --target lumidor_selected_tests
run_ctest "$LUMIDOR_ROOT/build" -L 'gui|no-sanitize'

if [ "${LUMIDOR_TSAN_PASS:-0}" = 1 ]; then
  echo "== pass 3: threaded tests (ThreadSanitizer)"
  export LUMIDOR_TESTS_ONLY='threads' LUMIDOR_TESTS_SKIP=''
  configure "$LUMIDOR_ROOT/build-tsan" "${checked[@]}" -DLUMIDOR_TSAN=ON -DLUMIDOR_HEADLESS_ONLY=ON
  cmake --build "$LUMIDOR_ROOT/build-tsan" -j "$LUMIDOR_JOBS" --target lumidor_selected_tests
  run_ctest "$LUMIDOR_ROOT/build-tsan" -L threads
fi

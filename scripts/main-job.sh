#!/usr/bin/env bash
# The main job from a fresh machine: set-up, release build, the deblurring
# model, then the stand-in host drives the real lumidor process over a sample
# photo in one mode, without a window, and the result image is written.
#   bash scripts/main-job.sh                       deblur (mode 1) of coffee.png
#   bash scripts/main-job.sh --mode 4              Motion Blur (2 Tilt Shift,
#                                                  3 Iris Blur, 5 Radial Blur)
#   bash scripts/main-job.sh --params tree.info    a parameter tree (INFO text;
#                                                  the tree names its mode)
#   --input IMAGE, --output IMAGE, --params-out FILE (the tree the process
#   returned, for a replay with --params)
#   bash scripts/main-job.sh --window              the product window on the
#                                                  image, at a display (or under
#                                                  xvfb-run); OK writes the output
#   LUMIDOR_SKIP_SETUP=1 skips the package check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

mode=1
window=0
params=""
params_out=""
input="$LUMIDOR_ROOT/resources/samples/coffee.png"
output=""
while [ $# -gt 0 ]; do
  case "$1" in
    --mode) mode="$2"; shift 2 ;;
    --window) window=1; shift ;;
    --params) params="$(realpath "$2")"; shift 2 ;;
    --params-out) params_out="$2"; shift 2 ;;
    --input) input="$(realpath "$2")"; shift 2 ;;
    --output) output="$2"; shift 2 ;;
    *) echo "main-job.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$mode" in 1|2|3|4|5) ;; *) echo "main-job.sh: mode must be 1 to 5" >&2; exit 2 ;; esac
if [ "$window" = 1 ]; then
  [ -n "$output" ] || output="$LUMIDOR_ROOT/out/lumidor-window.png"
else
  [ -n "$output" ] || output="$LUMIDOR_ROOT/out/lumidor-mode$mode.png"
fi

[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh"

build="$LUMIDOR_ROOT/build"
# Unity batches and precompiled headers as the test command builds build/:
# the main job then compiles the very units the tests compiled (and a fresh
# machine builds it in half the time).
cmake -S "$LUMIDOR_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIDOR_UNITY=ON -DLUMIDOR_PCH=ON -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" >/dev/null
cmake --build "$build" -j "$LUMIDOR_JOBS" --target lumidor lumidor-main-job lumidor-standin-host lumidor_models

if [ "$window" = 1 ]; then
  # Parameters first, as a host does when the user picks the filter with its
  # dialog: Start then opens the window and waits for the user.
  mkdir -p "$build/main-job" "$(dirname "$output")"
  "$build/tools/standin-host/lumidor-standin-host" --slave "$build/app/lumidor" --workdir "$build/main-job" \
    --input "$input" --output "$output" --timeout 86400 --script parameters,prepare,start,finish
  exit $?
fi

args=(--slave "$build/app/lumidor" --input "$input" --output "$output" --mode "$mode"
      --workdir "$build/main-job")
[ -z "$params" ] || args+=(--params "$params")
[ -z "$params_out" ] || args+=(--params-out "$params_out")
QT_QPA_PLATFORM=offscreen VELTRIN_UNATTENDED=1 "$build/tools/main-job/lumidor-main-job" "${args[@]}"

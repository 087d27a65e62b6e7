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
#   LUMIDOR_SKIP_SETUP=1 skips the package check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

mode=1
params=""
params_out=""
input="$LUMIDOR_ROOT/resources/samples/coffee.png"
output=""
while [ $# -gt 0 ]; do
  case "$1" in
    --mode) mode="$2"; shift 2 ;;
    --params) params="$(realpath "$2")"; shift 2 ;;
    --params-out) params_out="$2"; shift 2 ;;
    --input) input="$(realpath "$2")"; shift 2 ;;
    --output) output="$2"; shift 2 ;;
    *) echo "main-job.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$mode" in 1|2|3|4|5) ;; *) echo "main-job.sh: mode must be 1 to 5" >&2; exit 2 ;; esac
[ -n "$output" ] || output="$LUMIDOR_ROOT/out/lumidor-mode$mode.png"

[ "${LUMIDOR_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh"

build="$LUMIDOR_ROOT/build"
cmake -S "$LUMIDOR_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIDOR_DEPS_DIR="$LUMIDOR_DEPS" >/dev/null
cmake --build "$build" -j "$LUMIDOR_JOBS" --target lumidor lumidor-main-job lumidor_models

args=(--slave "$build/glue/lumidor" --input "$input" --output "$output" --mode "$mode"
      --workdir "$build/main-job")
[ -z "$params" ] || args+=(--params "$params")
[ -z "$params_out" ] || args+=(--params-out "$params_out")
QT_QPA_PLATFORM=offscreen VELTRIN_UNATTENDED=1 "$build/tools/main-job/lumidor-main-job" "${args[@]}"

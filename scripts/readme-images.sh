#!/usr/bin/env bash
# The README's before/after images: the main job (scripts/main-job.sh) runs
# each mode on the bundled sample, then the same part of the sample and of
# each result is cut out and written as a small JPEG to docs/images/
# (<mode>-after.jpg beside its before image, sample.jpg for the whole photo).
#   bash scripts/readme-images.sh
#   LUMIDOR_SKIP_SETUP=1 skips the package check.
# The deblur crop is a detail (wood grain and the saucer's rim) at twice its
# size; the blurs show the whole photo at half its size, since where they
# blur depends on the whole frame. Motion and Radial Blur use stronger
# settings than their defaults (docs/images/*.info), so that the effect shows
# at that size.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

sample="$LUMIDOR_ROOT/resources/samples/coffee.png"
images="$LUMIDOR_ROOT/docs/images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$images"

# <name> <mode> <crop of the 600 x 400 sample> <scale> <before image>
modes=(
  "deblur 1 150x100+20+190 200% deblur-before"
  "tilt-shift 2 600x400+0+0 50% sample"
  "iris-blur 3 600x400+0+0 50% sample"
  "motion-blur 4 600x400+0+0 50% sample"
  "radial-blur 5 600x400+0+0 50% sample"
)

# The same bytes from the same pixels: no time stamps or other metadata, a
# fixed quality and chroma sampling.
jpeg() { # <input> <crop> <scale> <output>
  convert "$1" -crop "$2" +repage -filter Triangle -resize "$3" -strip \
    -quality 82 -sampling-factor 4:2:0 -interlace none "$4"
}

skip="${LUMIDOR_SKIP_SETUP:-0}"
for m in "${modes[@]}"; do
  read -r name mode crop scale before <<<"$m"
  args=(--mode "$mode" --input "$sample" --output "$work/$name.png")
  [ ! -f "$images/$name.info" ] || args+=(--params "$images/$name.info")
  LUMIDOR_SKIP_SETUP="$skip" bash "$here/main-job.sh" "${args[@]}" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; echo "readme-images: the main job failed in mode $mode" >&2; exit 1; }
  skip=1  # set-up and build are done after the first run
  jpeg "$sample" "$crop" "$scale" "$images/$before.jpg"
  jpeg "$work/$name.png" "$crop" "$scale" "$images/$name-after.jpg"
done
du -ch "$images"/*.jpg | tail -1 | sed 's/\ttotal/ in docs\/images/; s/^/readme-images: /'

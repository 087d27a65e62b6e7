#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine needs to build, test and run
# Lumidor. Idempotent: packages already present are skipped by apt, fetched
# dependencies are kept in the dependency folder outside the source tree.
#   scripts/setup.sh          build + test dependencies
#   scripts/setup.sh --bench  also the peers the benchmarks compare with
#   scripts/setup.sh --fuzz   also clang with libFuzzer
#   scripts/setup.sh --train  also PyTorch (CPU) and training photographs for tools/deblur-train
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/env.sh
source "$here/env.sh"

want_bench=0
want_fuzz=0
want_train=0
for a in "$@"; do
  case "$a" in
    --bench) want_bench=1 ;;
    --fuzz) want_fuzz=1 ;;
    --train) want_train=1 ;;
    *) echo "setup.sh: unknown option $a" >&2; exit 2 ;;
  esac
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# Everything the default build and its tests use, each package once; the
# test setup_covers_build reads this list and fails when a build uses a
# package that neither it nor what it depends on brings.
packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
  libqt5svg5-dev libqt5opengl5-dev qt5-image-formats-plugins
  libboost-dev libboost-filesystem-dev libboost-system-dev libboost-date-time-dev
  libfmt-dev libssl-dev openssl libcpuinfo-dev libtiff-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libeigen3-dev
  libfftw3-dev imagemagick
  libpixman-1-dev qemu-user  # test-only: pixman oracle, the level-0 check under qemu
  libxcb1-dev
  libxtst-dev  # test-only: real pointer input through the X server (dock tear-off tests)
  libopencv-dev  # test-only: the contour oracle of the selection outline (OpenCVConfig.cmake ships here)
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libgl-dev mesa-utils
  openbox  # test-only: a window manager on the test display (the window tests under a desktop's rules)
  fonts-dejavu-core fonts-roboto-unhinted qttranslations5-l10n
  # test-only: xmllint and rsvg-convert check the theme artwork
  libxml2-utils librsvg2-bin
  lld  # the fast linker the build picks up when present
  clang-format  # the layout check of the test command's first pass (scripts/check-format.sh)
  curl ca-certificates xz-utils python3  # python3: the build's source scan (cmake/unity_groups.py)
  # test-only: LittleCMS as the colour oracle, real ICC profiles to compare on
  liblcms2-dev icc-profiles-free colord-data libgs-common
  # test-only: cairo as the oracle of path filling and gradients
  libcairo2-dev
  # test-only: the news feed parser is checked against feedparser
  python3-feedparser
  # test-only: stroke files are read back by Pillow
  python3-pil
)
# The benchmarks' peers beyond the default list (which brings OpenCV's core
# modules and pixman, the HSL peer of the layer combiner, for the tests), and
# the photographs the deblur quality benchmark restores (held out of the
# deblur network's training: tools/deblur-train/README.md).
bench_packages=(libopencv-contrib-dev gegl libgegl-dev lomiri-wallpapers-16.04 lomiri-wallpapers-20.04
                mate-backgrounds)
fuzz_packages=(clang-14 libclang-rt-14-dev)
# Training the deblur network only; never needed to build, test or run.
# plasma-workspace-wallpapers, lomiri-wallpapers-* and mate-backgrounds:
# photographs under free licences, read where the packages install them
# (tools/deblur-train/README.md).
# libopenblas0-pthread: torch and numpy call the system's BLAS, and the
# reference one left the bank's ridge fits 25 times slower.
train_packages=(python3-torch python3-numpy plasma-workspace-wallpapers lomiri-wallpapers-16.04
                lomiri-wallpapers-20.04 mate-backgrounds libopenblas0-pthread)

missing=()
check() { for p in "$@"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p"); done; }
check "${packages[@]}"
[ "$want_bench" -eq 1 ] && check "${bench_packages[@]}"
[ "$want_fuzz" -eq 1 ] && check "${fuzz_packages[@]}"
[ "$want_train" -eq 1 ] && check "${train_packages[@]}"
# npm fetches one run-time library; machines that ship Node.js keep theirs.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$LUMIDOR_DEPS"
# Further dependency steps (run-time libraries fetched from registries) live in
# scripts/setup.d/, one file per dependency, so each stays small and idempotent.
if [ -d "$here/setup.d" ]; then
  for s in "$here"/setup.d/*.sh; do
    [ -e "$s" ] || continue
    bash "$s"
  done
fi
echo "setup: done"

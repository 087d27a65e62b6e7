#!/usr/bin/env bash
# Fetches the ONNX Runtime inference library and its C API headers into the
# dependency folder. The program never links it: the neural runtime loads
# "libonnxruntime.so.1" at run time and falls back to a disabled framework when
# it is absent. Idempotent: a complete folder is left as it is.
#   $LUMIDOR_DEPS/onnxruntime/lib/libonnxruntime.so.1
#   $LUMIDOR_DEPS/onnxruntime/usr/include/onnxruntime/onnxruntime_c_api.h
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/env.sh
source "$here/env.sh"

# The shared object comes from the Node.js binding's package, which carries the
# plain CPU build for linux/x64. Its install script (which fetches more
# binaries) is never run: the package is only packed and one file extracted.
ORT_NPM_VERSION=1.22.0
# The headers come from Debian's package of the next release; unpacked only.
ORT_DEB_SUITE=trixie
ORT_DEB_PACKAGE=libonnxruntime-dev

dest="$LUMIDOR_DEPS/onnxruntime"
lib="$dest/lib/libonnxruntime.so.1"
header="$dest/usr/include/onnxruntime/onnxruntime_c_api.h"
stamp="$dest/.version"
want="npm:$ORT_NPM_VERSION deb:$ORT_DEB_SUITE"

if [ -f "$lib" ] && [ -f "$header" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$want" ]; then
  exit 0
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$dest/lib"

# Runs one step with its output kept aside; when it fails, says what failed,
# shows the tool's own output and what to check, and stops set-up.
step() { # <what> <what to check> <command...>
  local what="$1" check="$2" rc=0
  shift 2
  "$@" >"$tmp/step.log" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] && return 0
  {
    echo "setup: FAILED: $what (exit status $rc)"
    echo "setup: its output:"
    sed 's/^/    /' "$tmp/step.log" | tail -n 40
    echo "setup: check: $check"
  } >&2
  exit 1
}

if [ ! -f "$lib" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
  echo "setup: fetching onnxruntime-node@$ORT_NPM_VERSION (library only)"
  registry="$(npm config get registry 2>/dev/null || echo 'the npm registry')"
  step "fetching onnxruntime-node@$ORT_NPM_VERSION with npm pack" \
    "that this machine reaches $registry (network, DNS, HTTPS_PROXY or npm config get https-proxy, a registry set in ~/.npmrc), and that onnxruntime-node@$ORT_NPM_VERSION exists there (npm view onnxruntime-node@$ORT_NPM_VERSION version)" \
    bash -c 'cd "$1" && npm pack --ignore-scripts "$2"' _ "$tmp" "onnxruntime-node@$ORT_NPM_VERSION"
  tarball="$(ls "$tmp"/onnxruntime-node-*.tgz 2>/dev/null | head -n 1)"
  [ -n "$tarball" ] || step "finding the package file that npm pack wrote into $tmp" \
    "the output of npm pack --ignore-scripts onnxruntime-node@$ORT_NPM_VERSION run by hand" false
  step "unpacking libonnxruntime.so.1 from $(basename "$tarball")" \
    "that onnxruntime-node@$ORT_NPM_VERSION still carries bin/napi-v6/linux/x64/libonnxruntime.so.1 (tar -tzf on the package), else choose another ORT_NPM_VERSION in $0" \
    tar -xzf "$tarball" -C "$tmp" package/bin/napi-v6/linux/x64/libonnxruntime.so.1
  install -m 0644 "$tmp/package/bin/napi-v6/linux/x64/libonnxruntime.so.1" "$lib.new"
  mv -f "$lib.new" "$lib"
fi

if [ ! -f "$header" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
  echo "setup: fetching $ORT_DEB_PACKAGE from Debian $ORT_DEB_SUITE (headers only)"
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  mkdir -p "$tmp/apt/lists/partial" "$tmp/apt/cache/archives/partial" "$tmp/deb"
  echo "deb [signed-by=$keyring] http://deb.debian.org/debian $ORT_DEB_SUITE main" >"$tmp/apt/sources.list"
  aptopts=(
    -o "Dir::Etc::sourcelist=$tmp/apt/sources.list"
    -o "Dir::Etc::sourceparts=-"
    -o "Dir::State::Lists=$tmp/apt/lists"
    -o "Dir::Cache=$tmp/apt/cache"
    -o "Dir::State::status=/dev/null"
    -o "APT::Get::List-Cleanup=0"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
  )
  step "reading the package lists of Debian $ORT_DEB_SUITE" \
    "that this machine reaches deb.debian.org (network, DNS, http_proxy or Acquire::http::Proxy) and that $keyring exists (package debian-archive-keyring)" \
    apt-get "${aptopts[@]}" update
  step "downloading $ORT_DEB_PACKAGE from Debian $ORT_DEB_SUITE" \
    "that Debian $ORT_DEB_SUITE still offers $ORT_DEB_PACKAGE (https://packages.debian.org/$ORT_DEB_SUITE/$ORT_DEB_PACKAGE)" \
    bash -c 'cd "$1" && shift && apt-get "$@"' _ "$tmp/deb" "${aptopts[@]}" download "$ORT_DEB_PACKAGE"
  step "unpacking $ORT_DEB_PACKAGE" "that the download above is a Debian package (dpkg-deb --info)" \
    bash -c 'dpkg -x "$1" "$2"' _ "$(ls "$tmp"/deb/"$ORT_DEB_PACKAGE"_*.deb 2>/dev/null | head -n 1)" "$tmp/x"
  rm -rf "$dest/usr"
  mkdir -p "$dest/usr"
  cp -a "$tmp/x/usr/include" "$dest/usr/"
fi

# The adapter asks for API version 20; the header must know at least that.
api="$(sed -n 's/^#define ORT_API_VERSION \([0-9]*\).*/\1/p' "$header")"
if [ -z "$api" ] || [ "$api" -lt 20 ]; then
  echo "setup: onnxruntime header API version '$api' is older than 20" >&2
  exit 1
fi
echo "$want" >"$stamp"
echo "setup: onnxruntime ready (header API $api, library $ORT_NPM_VERSION)"

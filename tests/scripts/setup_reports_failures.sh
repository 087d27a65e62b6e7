#!/usr/bin/env bash
# The ONNX Runtime set-up step, with a package client that cannot reach its
# registry, and with a package that lacks the library: it must stop with the
# client's own error, what failed and what to check.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
fail=0

expect() { # <case> <text expected in the output>
  if ! grep -qF -- "$2" "$work/out"; then
    echo "FAIL ($1): the output lacks: $2"
    sed 's/^/  | /' "$work/out"
    fail=1
  fi
}

# A client whose registry is out of reach.
cat >"$work/bin/npm" <<'NPM'
#!/bin/sh
if [ "$1 $2 $3" = "config get registry" ]; then echo "https://registry.example.invalid/"; exit 0; fi
echo "npm error code ENOTFOUND" >&2
echo "npm error request to https://registry.example.invalid/onnxruntime-node failed" >&2
exit 1
NPM
chmod +x "$work/bin/npm"
LUMIDOR_DEPS="$work/deps" PATH="$work/bin:$PATH" bash "$root/scripts/setup.d/onnxruntime.sh" >"$work/out" 2>&1
status=$?
[ "$status" -ne 0 ] || { echo "FAIL (registry): set-up succeeded"; fail=1; }
expect registry "FAILED: fetching onnxruntime-node@"
expect registry "npm error code ENOTFOUND"
expect registry "check: that this machine reaches https://registry.example.invalid/"

# A client that packs a package without the library.
cat >"$work/bin/npm" <<'NPM'
#!/bin/sh
if [ "$1" = "config" ]; then echo "https://registry.npmjs.org/"; exit 0; fi
mkdir -p package && echo '{}' >package/package.json
tar -czf "onnxruntime-node-0.0.0.tgz" package && rm -rf package
echo "onnxruntime-node-0.0.0.tgz"
NPM
LUMIDOR_DEPS="$work/deps" PATH="$work/bin:$PATH" bash "$root/scripts/setup.d/onnxruntime.sh" >"$work/out" 2>&1
status=$?
[ "$status" -ne 0 ] || { echo "FAIL (package): set-up succeeded"; fail=1; }
expect package "FAILED: unpacking libonnxruntime.so.1"
expect package "Not found in archive"
expect package "check: that onnxruntime-node@"

[ "$fail" -eq 0 ] && echo "set-up failures are reported"
exit "$fail"

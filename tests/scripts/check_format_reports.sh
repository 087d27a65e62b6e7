#!/usr/bin/env bash
# scripts/check-format.sh passes a tree laid out as .clang-format says and
# fails on one that is not, naming the file; a file git does not track is
# not its business.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
check="$here/../../scripts/check-format.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cp "$here/../../.clang-format" "$tree/"
git -C "$tree" init -q
printf 'int f() { return 1; }\n' >"$tree/good.cpp"
printf 'int g( ) { return   2; }\n' >"$tree/untracked.cpp"
git -C "$tree" add .clang-format good.cpp

bash "$check" "$tree" >"$tree/out.txt" || { echo "a laid-out tree failed:"; cat "$tree/out.txt"; exit 1; }

printf 'int h( ) {return 3;}\n' >"$tree/bad.h"
git -C "$tree" add bad.h
if bash "$check" "$tree" >"$tree/out.txt"; then
  echo "a file not laid out passed"; exit 1
fi
grep -q 'bad\.h' "$tree/out.txt" || { echo "the failing file is not named:"; cat "$tree/out.txt"; exit 1; }
! grep -q 'good\.cpp\|untracked\.cpp' "$tree/out.txt" || { echo "a file in order is named:"; cat "$tree/out.txt"; exit 1; }
echo ok

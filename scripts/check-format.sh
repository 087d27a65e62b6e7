#!/usr/bin/env bash
# Fails when a tracked C or C++ file is not laid out as .clang-format says
# (clang-format 14, the version docs/STYLE.md names), listing each such file
# with the number of places. Outside a git checkout every C and C++ file of
# the tree counts, build folders left out.
#   bash scripts/check-format.sh [TREE]   (default: this checkout)
set -euo pipefail
root="${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
cd "$root"

tool="${CLANG_FORMAT:-clang-format}"
command -v "$tool" >/dev/null || { echo "check-format.sh: $tool not found (scripts/setup.sh installs it)" >&2; exit 2; }
"$tool" --version | grep -q 'version 14\.' ||
  { echo "check-format.sh: $("$tool" --version) is not clang-format 14; its layout differs" >&2; exit 2; }

list="$(mktemp)"
trap 'rm -f "$list"' EXIT
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' >"$list"
else
  find . \( -path './build*' -o -path './out' -o -path './.git' \) -prune -o -type f \
    \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 >"$list"
fi

# clang-format names each place it would change as "FILE:LINE:COL: error".
report="$(xargs -0 -n 40 -P "$(nproc)" "$tool" --dry-run <"$list" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(error\|warning\): code should be clang-formatted.*/\1/p' | sort | uniq -c)" || true
files="$(tr -cd '\0' <"$list" | wc -c)"
if [ -n "$report" ]; then
  echo "check-format.sh: files not as .clang-format lays them out (places each; mend with clang-format -i FILE):"
  echo "$report"
  exit 1
fi
echo "check-format.sh: $files files as .clang-format lays them out"

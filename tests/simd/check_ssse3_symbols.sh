#!/usr/bin/env bash
# Fails when an object built for SSSE3 or AVX2 (*_ssse3.cpp.o, *_avx2.cpp.o)
# defines a weak symbol that another object defines too: the linker keeps one
# of the copies, and if it keeps the SSSE3 one, plain code at SIMD level 0
# would run SSSE3 instructions (or AVX2 ones below level 2). (Sanitizer glue
# and exception-handling data are no code.)
#   check_ssse3_symbols.sh <nm> <folder of objects> [<folder to leave out>]
set -euo pipefail
nm="$1"
root="$2"
skip="${3:-/nonexistent}"

mapfile -t ssse3 < <(find "$root" \( -name '*_ssse3.cpp.o' -o -name '*_avx2.cpp.o' \) -not -path "$skip/*" | sort)
mapfile -t others < <(find "$root" -name '*.o' -not -name '*_ssse3.cpp.o' -not -name '*_avx2.cpp.o' \
                      -not -path "$skip/*" | sort)
if [ "${#ssse3[@]}" -eq 0 ]; then
  echo "no *_ssse3 objects under $root"
  exit 1
fi

ignore='^(DW\.ref\.|__asan|___asan|__ubsan|__sancov|__odr_asan|__llvm|__profc|__profd)'
weak=$(mktemp)
defined=$(mktemp)
trap 'rm -f "$weak" "$defined"' EXIT
# object<TAB>symbol of every weak definition in the SSSE3 objects, and of
# every definition anywhere (nm -A prefixes each line with "object:").
"$nm" -A -p -g --defined-only "${ssse3[@]}" |
  awk -v ig="$ignore" 'NF == 3 && $2 ~ /^[WVu]$/ && $3 !~ ig { sub(/:[^:]*$/, "", $1); print $1 "\t" $3 }' >"$weak"
"$nm" -A -p -g --defined-only "${ssse3[@]}" "${others[@]}" |
  awk 'NF == 3 { sub(/:[^:]*$/, "", $1); print $1 "\t" $3 }' >"$defined"

clashes=$(awk -F'\t' 'NR == FNR { weak[$2] = weak[$2] " " $1; next }
                      ($2 in weak) && index(weak[$2], " " $1) == 0 { print $2 "\t" $1 "\t" weak[$2] }' \
          "$weak" "$defined" | sort -u)
echo "${#ssse3[@]} SSSE3 objects, $(wc -l <"$weak") weak definitions in them, ${#others[@]} other objects"
if [ -n "$clashes" ]; then
  echo "weak symbols of SSSE3 objects also defined elsewhere (symbol, other object, SSSE3 object):"
  echo "$clashes" | head -20
  exit 1
fi

#!/usr/bin/env bash
# Every kernel function that writes with streaming (non-temporal) stores also
# executes a store fence: without it, the plain store that releases a tile
# could become visible to another core before the tile's bytes.
#   check_streaming_fence.sh <objdump> <object>...
set -euo pipefail
objdump="$1"
shift
"$objdump" -d --no-show-raw-insn "$@" | awk '
  /^[0-9a-f]+ <.*>:$/ { if (name != "" && nt && !fence) { print "streams without a fence: " name; bad = 1 }
                        name = $2; nt = 0; fence = 0; next }
  /\tmovnt/ { nt = 1; streamed++ }
  /\tsfence/ { fence = 1 }
  END { if (name != "" && nt && !fence) { print "streams without a fence: " name; bad = 1 }
        if (streamed == 0) { print "no streaming store found: nothing was checked"; bad = 1 }
        exit bad }'

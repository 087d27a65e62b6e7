#!/usr/bin/env bash
# Level 0 never meets SSSE3 code: under an emulated processor without SSSE3,
# first show that an SSSE3 instruction does fault there, then run every
# family at the level the probe detects.
#   level0_under_qemu.sh <qemu-x86_64> <level0_check>
set -u
qemu="$1"
check="$2"
cpu=qemu64 # SSE2 and SSE3, no SSSE3
ulimit -c 0

"$qemu" -cpu "$cpu" "$check" ssse3 >/dev/null 2>&1
status=$?
if [ "$status" -ne 132 ]; then
  echo "an SSSE3 instruction did not fault on -cpu $cpu (status $status): the check would prove nothing"
  exit 1
fi
echo "an SSSE3 instruction faults on -cpu $cpu, as it must"

# The probe asks for SSSE3 as well as SSE2: SSE3 alone gives level 0, and a
# model with SSSE3 (core2duo) gives level 1.
level=$("$qemu" -cpu "$cpu" "$check" level)
with=$("$qemu" -cpu core2duo "$check" level)
if [ "$level" != 0 ] || [ "$with" != 1 ]; then
  echo "probe: level $level without SSSE3 (want 0), $with with it (want 1)"
  exit 1
fi

if ! "$qemu" -cpu "$cpu" "$check" families; then
  echo "level 0 failed on a processor without SSSE3"
  exit 1
fi

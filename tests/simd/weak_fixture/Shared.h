#pragma once
// An inline function with external linkage: each object that uses it
// out of line carries a weak copy.
__attribute__((noinline)) inline int sharedTwice(int x) { return x * 3 + 1; }

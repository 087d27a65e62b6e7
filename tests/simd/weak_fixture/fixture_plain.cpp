// Fixture: a plain object with the same weak copy.
#include "Shared.h"

int fixturePlain(int x) { return sharedTwice(x) + 1; }

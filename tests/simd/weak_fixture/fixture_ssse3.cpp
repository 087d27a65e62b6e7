// Fixture: an SSSE3 object with a weak copy of a plain inline function.
#include "Shared.h"

int fixtureVector(int x) { return sharedTwice(x); }

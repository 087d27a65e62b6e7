#pragma once
// Every functor of the blend-mode table, with the kernel sets over them.

#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/ComparisonModes.h"
#include "datastorage/simd/ComponentModes.h"
#include "datastorage/simd/ContrastModes.h"
#include "datastorage/simd/DodgeBurnLightModes.h"

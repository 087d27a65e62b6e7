#pragma once
// Tests of code that converts colours through pixel storage: the product
// installs the colour engine at start-up, these tests when they load (the
// profile manager itself starts on the first conversion).
#include "cmm/ProcessorFactory.h"

namespace TestSupport {
inline const bool kColourEngineInstalled = (Veltrin::DataStorage::InstallCMMProcessing(), true);
}

#pragma once

namespace SimdTest {

// Executes one SSSE3 instruction (a byte shuffle): faults on a processor
// without SSSE3.
int runOneSsse3Instruction(int x);

} // namespace SimdTest

#pragma once
// The lattice of a lookup table's grid and its 16-bit interpolation kernels
// for 1 and 3 to 8 inputs.
#include <cstdint>

namespace Veltrin::CMM {

struct cGridParams;

// Reads params.inputs values, writes params.outputs values (at most 16).
using GridKernel = void (*)(const cGridParams& params, const uint16_t* in, uint16_t* out, const uint16_t* table);

struct cGridParams {
    int32_t samples = 0;
    int32_t inputs = 0;
    int32_t outputs = 0;
    int32_t domain = 0;
    int32_t strides[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    bool tetrahedral = false;

    void Setup(int samples, int inputs, int outputs, bool tetrahedral);
    // Null (with a critical log line) for input counts without a kernel.
    GridKernel SelectKernel() const;
    // Table index of the node the input hits exactly, else -1.
    int32_t NodeIndex(const uint16_t* in, int inputCount) const;

    static void Eval1Linear(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
    static void Eval3Trilinear(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
    static void Eval3Tetrahedral(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
    static void Eval4(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
    static void Eval5(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
    static void Eval6(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
    static void Eval7(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
    static void Eval8(const cGridParams&, const uint16_t* in, uint16_t* out, const uint16_t* table);
};

} // namespace Veltrin::CMM

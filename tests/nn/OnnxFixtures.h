#pragma once
// Model fixtures of the runtime tests, written with the project's encoder.

#include "tools/onnxwriter/OnnxWriter.h"

namespace OnnxWriter {

Model selfTest();                     // c = MatMul(a [1,1,1,3], b [3]) -> [1,1,1]
Model deblurLike();                   // out = fine + ReduceMax(coarse), NHWC with 6 and 3 channels
Model cast(int from, int to);         // y = Cast(x), x of shape ["n"]
Model fiveInputs();                   // y = Sum(a, b, c, d, e), each [2]
Model rank6Input();                   // y = Identity(x), x of rank 6
Model rank6Output();                  // y = Reshape(x [2], shape [rank]), y without a declared shape
Model wideConvolutions(int channels); // y = Conv(Conv(x [1,1,h,w]) to channels, 3 x 3) back to 1
Model chosenBySign();                 // y = If(sum(x) > 0) x * 2 else x + 10, x of shape ["n"]

} // namespace OnnxWriter

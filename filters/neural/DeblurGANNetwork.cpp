/*
 * Wraps the neural runtime as a tile callback and checks its answers. The callback builds two
 * tensors over a tile's pixels, runs the model and passes the result to takeDeblurOutput, where
 * every failure becomes an error text and success is nullopt. A separate probe runs the same model
 * on a tiny zero tile to learn whether the coarse restoration matters.
 */
#include "filters/neural/DeblurGANNetwork.h"

#include "nn/ManagerCore.h"
#include "nn/TensorConvert.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Veltrin::Filters {

std::optional<std::string> takeDeblurOutput(const NN::RunResult& result, int width, int height, float* out)
{
    if (!result.ok())
        return result.error();
    // Must precede front(), which is undefined on an empty list.
    if (result.tensors().empty())
        return std::string("The network returned no result");
    const NN::Tensor& first = result.tensors().front();
    qDebug("...returns %s\n", NN::to_string(first).c_str());
    // Height comes before width, the reverse of the parameter order.
    const NN::TensorInfo expected(NN::DataType::Float32, {1, height, width, 3});
    const int64_t capacity = expected.shape.elements();
    // For a 2 x 2 tile the capacity is 12: a (1, 2, 3, 3) result with 18 elements stops here,
    // while (1, 1, 4, 3) also has 12 and is caught by the shape comparison below.
    if (first.shape.elements() > capacity)
        return fmt::format("Too small buffer ({:d}) for result {:s}", capacity, NN::to_string(first.shape));
    if (!(first.shape == expected.shape))
        return fmt::format("Unexpected result {:s} for a tile of {:s}", NN::to_string(first.shape),
                           NN::to_string(expected.shape));
    try {
        NN::convert_n_to(first, out, expected);
    } catch (const std::exception& e) {
        return fmt::format("Cannot read the result {:s}: {:s}", NN::to_string(first), e.what());
    }
    // A NaN or an infinity would pass the clipping to 0..1 as black or white.
    if (!std::all_of(out, out + capacity, [](float v) { return std::isfinite(v); }))
        return QCoreApplication::translate("DocumentFilters", "The neural network answered with non-finite values.")
            .toStdString();
    return std::nullopt;
}

DeblurTileNetwork deblurRuntimeNetwork(NN::RunMode mode)
{
    // The mode is captured by value, so the callback stays valid after this function returns.
    return [mode](const DeblurTile& t, float* out) -> std::optional<std::string> {
        const NN::Tensor inputs[2] = {
            NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, t.coarseHeight, t.coarseWidth, 6}), t.coarse),
            NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, t.height, t.width, 3}), t.fine),
        };
        qDebug("DeblurGAN_run: nn->run( %s, %s )...", NN::to_string(inputs[0]).c_str(),
               NN::to_string(inputs[1]).c_str());
        const NN::RunResult result = NN::ManagerCore::instance()->run(mode, NN::ModelId::Deblur, inputs, 2);
        return takeDeblurOutput(result, t.width, t.height, out);
    };
}

bool deblurNetworkReadsCoarseRestoration(NN::RunMode mode)
{
    // Zeros for one coarse pixel of 6 floats and 2 x 2 fine pixels of 3, keeping the half-size
    // ratio of real tiles.
    const float coarse[6] = {}, fine[12] = {};
    const NN::Tensor inputs[2] = {NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, 1, 1, 6}), coarse),
                                  NN::Tensor(NN::TensorInfo(NN::DataType::Float32, {1, 2, 2, 3}), fine)};
    const NN::RunResult result = NN::ManagerCore::instance()->run(mode, NN::ModelId::Deblur, inputs, 2);
    if (!result.ok() || result.tensors().size() < 2)
        return true;
    float reads = 1.0f;
    try {
        NN::convert_n_to(result.tensors()[1], &reads, NN::TensorInfo(NN::DataType::Float32, {1}));
    } catch (const std::exception&) {
        return true;
    }
    // Only an exact zero means the coarse restoration is not read; a NaN compares unequal and so
    // counts as read.
    return reads != 0.0f;
}

} // namespace Veltrin::Filters

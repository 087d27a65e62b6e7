// A rotated raster layer against OpenCV's warpAffine of the same pixels with
// the inverse of the layer's placement: equal within 1 where every tap of
// the interpolation lies inside the source.
#include "DocFixture.h"

#include "document/model/TransformRendering.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

using namespace DocTest;

// Renders a rotated 90x70 gray layer through RenderTransformed and warps the same pixels with
// cv::warpAffine, then compares the two results pixel by pixel for three filters. The matrix given
// to OpenCV comes from the same placement, geometry and resample record functions the test calls
// on the layer, so the two sides differ only in the resampling itself.
TEST(LayerTransformOpenCV, RotatedLayerMatchesWarpAffine)
{
    cv::Mat src(70, 90, CV_8UC1);
    cv::RNG rng(3);
    rng.fill(src, cv::RNG::UNIFORM, 0, 240);
    // Raw noise would turn a tiny difference in tap weights into a large gray difference. The blur
    // makes neighbours similar, and the stretch afterwards restores the full 0 to 255 range that
    // the blur had narrowed.
    cv::GaussianBlur(src, src, cv::Size(0, 0), 3.0);
    cv::normalize(src, src, 0, 255, cv::NORM_MINMAX);

    RasterLayer::PlanePtr plane(new PixelPlane(kSetGray | channelBit(kChAlpha), kTypeU8, {90, 70}));
    setData(*plane->writableChannel(kChGray), plane->rect(), src.data, unsigned(src.step));
    const uint8_t full = 255;
    plane->writableChannel(kChAlpha)->fill(plane->rect(), &full);
    Layer::ptr_t from = rasterLayer(1);
    static_cast<RasterLayer&>(*from).SetPixels(plane);
    from->SetPosition(5, 7);

    LayerTransform turn;
    turn.size = {90, 70};
    const double a = 0.4;
    turn.matrix.m11 = std::cos(a), turn.matrix.m12 = std::sin(a);
    turn.matrix.m21 = -std::sin(a), turn.matrix.m22 = std::cos(a);
    turn.matrix.m31 = 20, turn.matrix.m32 = -3;

    const struct {
        int flags;
        int cv;
    } kinds[] = {{0x001, cv::INTER_NEAREST}, {0x800, cv::INTER_LINEAR}, {0, cv::INTER_CUBIC}};
    for (const auto& k : kinds) {
        Layer::ptr_t dest = rasterLayer(2);
        dest->RenderTransformed(from.get(), turn, {}, nullptr, k.flags, nullptr);
        const PixelPlane& out = dest->Pixels();
        const Matrix3x3 R = PlacementMap(from->Transform(nullptr).matrix, turn);
        const TransformedPlane g = TransformedPlaneGeometry(from->Bounds(), R);
        const Matrix3x3 record = ResampleRecord(R, {g.box.left - g.offset.x, g.box.top - g.offset.y});

        // Our record has pixel centres at halves, OpenCV's at whole numbers.
        const Matrix3x3 m = Matrix3x3::Translation(0.5, 0.5) * record * Matrix3x3::Translation(-0.5, -0.5);
        // The matrices here act on row vectors, while OpenCV wants a 2x3 matrix for column
        // vectors, so the entries go in transposed and the translation m31, m32 becomes the last
        // column.
        const cv::Mat M = (cv::Mat_<double>(2, 3) << m.m11, m.m21, m.m31, m.m12, m.m22, m.m32);
        cv::Mat expected;
        // WARP_INVERSE_MAP tells OpenCV that M already leads from output to source; without it M
        // would be inverted first.
        cv::warpAffine(src, expected, M, cv::Size(out.width(), out.height()), k.cv | cv::WARP_INVERSE_MAP);

        std::vector<uint8_t> ours(std::size_t(out.width()) * out.height());
        getData(*out.channel(kChGray), out.rect(), ours.data(), unsigned(out.width()));
        int compared = 0, worst = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const DPoint q = record.Map({x + 0.5, y + 0.5});
                const double u = q.x - 0.5, v = q.y - 0.5;
                // Cubic taps reach from floor(u) - 1 to floor(u) + 2. With 90 columns the largest
                // u kept is 87, whose last tap is column 89, so border handling never enters the
                // comparison.
                if (u < 2 || v < 2 || u > src.cols - 3 || v > src.rows - 3)
                    continue;
                if (k.cv == cv::INTER_NEAREST &&
                    (std::fabs(u - std::floor(u) - 0.5) < 0.05 || std::fabs(v - std::floor(v) - 0.5) < 0.05))
                    continue; // ties: OpenCV's fixed point against our halves
                ++compared;
                worst = std::max(
                    worst, std::abs(int(ours[std::size_t(y) * out.width() + x]) - int(expected.at<uint8_t>(y, x))));
            }
        // Guards against a pass in which nearly every pixel was skipped.
        EXPECT_GT(compared, 2000) << "flags " << k.flags;
        EXPECT_LE(worst, 1) << "flags " << k.flags;
    }
}

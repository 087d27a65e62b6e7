// OpenCV as an outside oracle: warpAffine and warpPerspective with the
// inverse map (nearest, linear, cubic) on a smooth 8-bit image agree with the
// members inside the source within 1 (OpenCV samples its fractions from 1/32
// pixel tables); resize with INTER_AREA gives the reducers' block means within
// 1 (it rounds, the reducers truncate).
#include "ResampleCases.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/resample/BoxReduce.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

using namespace ResampleTest;
using namespace Veltrin::Document;

namespace {

const char* const kKinds[] = {"nearest", "bilinear", "bicubic"};
// Parallel to kKinds: the same kind number selects our member and OpenCV's interpolation.
const int kCvFlags[] = {cv::INTER_NEAREST, cv::INTER_LINEAR, cv::INTER_CUBIC};

// The blur makes neighbouring pixels nearly equal, so that a sampling position off by a fraction
// of 1/32 pixel changes a value very little. It also flattens the noise strongly, which is why the
// result is stretched back to 0 to 255. The fixed seed repeats the image from run to run.
cv::Mat smoothImage(int w, int h, int seed)
{
    cv::Mat m(h, w, CV_8UC3);
    cv::RNG rng(seed);
    rng.fill(m, cv::RNG::UNIFORM, 0, 240);
    cv::GaussianBlur(m, m, cv::Size(0, 0), 4.0);
    cv::normalize(m, m, 0, 255, cv::NORM_MINMAX);
    return m;
}

// Needs an 8-bit image with three channels, as it reads cv::Vec3b. OpenCV indexes by row and then
// column, Grid by x and then y.
Grid channelGrid(const cv::Mat& m, int c)
{
    Grid g(m.cols, m.rows);
    for (int y = 0; y < m.rows; ++y)
        for (int x = 0; x < m.cols; ++x)
            g.at(x, y) = m.at<cv::Vec3b>(y, x)[c];
    return g;
}

// Our record (row vectors, pixel centres at half-integers) as OpenCV's inverse
// map (column vectors, pixel centres at integers): T(1/2) . m . T(-1/2),
// transposed.
cv::Mat openCvMap(const Matrix3x3& m)
{
    // With row vectors the leftmost factor applies first: go to our pixel centre, map, go back.
    // For the magnification record, OpenCV's x = 0 becomes 0.5 * 0.55 + 40.3 - 0.5 = 40.075.
    const Matrix3x3 full = Matrix3x3::Translation(0.5, 0.5) * m * Matrix3x3::Translation(-0.5, -0.5);
    cv::Mat M(3, 3, CV_64F);
    const double r[3][3] = {
        {full.m11, full.m12, full.m13}, {full.m21, full.m22, full.m23}, {full.m31, full.m32, full.m33}};
    // The transposition puts the translation into the last column and the perspective terms m13
    // and m23 into the bottom row, where OpenCV expects them.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M.at<double>(i, j) = r[j][i];
    return M;
}

struct Record {
    const char* name;
    Matrix3x3 m;
};

// OpenCV's warps sample the source without averaging shrunk areas, so the shrink stays mild at
// 1.35. The perspective's divisor runs from 0.856 to 1.22 over the 200 x 180 destination and does
// not change sign.
std::vector<Record> records()
{
    Matrix3x3 rot;
    const double a = 0.37, s = 1.35;
    rot.m11 = s * std::cos(a), rot.m12 = s * std::sin(a), rot.m21 = -rot.m12, rot.m22 = rot.m11;
    rot.m31 = 60, rot.m32 = -10;
    Matrix3x3 zoom = Matrix3x3::Scaling(0.55, 0.7);
    zoom.m31 = 40.3, zoom.m32 = 30.8;
    Matrix3x3 persp = rot;
    persp.m13 = 0.0011, persp.m23 = -0.0008;
    return {{"rotation", rot}, {"magnification", zoom}, {"perspective", persp}};
}

TEST(ResampleOpenCV, WarpsAgreeInside)
{
    const cv::Mat src = smoothImage(260, 220, 5);
    std::vector<Grid> grids = {channelGrid(src, 0), channelGrid(src, 1), channelGrid(src, 2)};
    const PixelPlane plane = makePlane(kTypeU8, {kChRed, kChGreen, kChBlue}, grids);
    const DataChannel green = toChannel(grids[1], kTypeU8);
    const ISize size{200, 180};
    for (int level = 0; level < 2; ++level) {
        Veltrin::Simd::ScopedLevelOverride force(level);
        for (const Record& r : records()) {
            const cv::Mat M = openCvMap(r.m);
            for (int kind = 0; kind < 3; ++kind) {
                cv::Mat cvOut;
                // The flag tells OpenCV that M already leads from destination to source; without
                // it M would be inverted first.
                const int flags = kCvFlags[kind] | cv::WARP_INVERSE_MAP;
                if (r.m.isAffine())
                    cv::warpAffine(src, cvOut, M.rowRange(0, 2), cv::Size(size.width, size.height), flags);
                else
                    cv::warpPerspective(src, cvOut, M, cv::Size(size.width, size.height), flags);
                PixelPlane out(kSetRGB, kTypeU8, size);
                ASSERT_TRUE(callPlane(kTypeU8, kind, plane, out, out.rect(), r.m, nullptr, nullptr));
                DataChannel ch(size, kTypeU8);
                ASSERT_TRUE(callChannel(kTypeU8, kind, green, ch, green.rect(), ch.rect(), r.m, nullptr, 0, true));
                const Grid planeG = fromChannel(*out.channel(kChGreen)), channelG = fromChannel(ch);
                int compared = 0, bad = 0;
                std::string first;
                for (int y = 0; y < size.height; ++y) {
                    for (int x = 0; x < size.width; ++x) {
                        const Veltrin::DPoint q = r.m.Map({x + 0.5, y + 0.5});
                        // Back to OpenCV's convention, with pixel centres at whole numbers. The
                        // cubic reads columns floor(u) - 1 to floor(u) + 2, so u = 2 reads 1 to 4
                        // and u = 257, the upper limit for 260 columns, reads 256 to 259.
                        const double u = q.x - 0.5, v = q.y - 0.5;
                        // Inside: every cubic tap in the source.
                        if (u < 2 || v < 2 || u > src.cols - 3 || v > src.rows - 3)
                            continue;
                        // Nearest: ties are OpenCV's fixed point against our halves.
                        if (kind == 0 &&
                            (std::fabs(u - std::floor(u) - 0.5) < 0.05 || std::fabs(v - std::floor(v) - 0.5) < 0.05))
                            continue;
                        ++compared;
                        const int want = cvOut.at<cv::Vec3b>(y, x)[1];
                        for (double got : {planeG.at(x, y), channelG.at(x, y)})
                            if (std::fabs(got - want) > 1 && bad++ == 0)
                                first = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                        "): " + std::to_string(got) + " vs " + std::to_string(want);
                    }
                }
                // Makes sure that the skipped borders and ties leave a fair part of the 36000
                // pixels to compare.
                EXPECT_GT(compared, 5000) << r.name;
                EXPECT_EQ(bad, 0) << r.name << " " << kKinds[kind] << " level " << level << ": " << first;
            }
        }
    }
}

TEST(ResampleOpenCV, AreaResizeGivesTheBlockMeans)
{
    const cv::Mat src = smoothImage(240, 192, 9); // divisible by every factor
    cv::Mat gray8, grayF;
    cv::extractChannel(src, gray8, 0);
    gray8.convertTo(grayF, CV_32F, 1.0 / 255);
    for (int level = 0; level < 2; ++level) {
        Veltrin::Simd::ScopedLevelOverride force(level);
        for (int f : {2, 3, 4, 8}) {
            cv::Mat want8, wantF;
            cv::resize(gray8, want8, cv::Size(240 / f, 192 / f), 0, 0, cv::INTER_AREA);
            cv::resize(grayF, wantF, cv::Size(240 / f, 192 / f), 0, 0, cv::INTER_AREA);
            // Copies the whole buffer as one block, which relies on rows without padding between
            // them. A fresh copy is needed for each factor because BoxReduce overwrites its input.
            std::vector<uint8_t> b8(gray8.datastart, gray8.dataend);
            std::vector<float> bf(reinterpret_cast<const float*>(grayF.datastart),
                                  reinterpret_cast<const float*>(grayF.dataend));
            std::vector<uint64_t> acc;
            std::vector<float> facc;
            BoxReduce<uint8_t>(f, f, 240, 192, b8.data(), acc);
            BoxReduce<float>(f, f, 240, 192, bf.data(), facc);
            int bad = 0;
            for (int y = 0; y < 192 / f; ++y)
                for (int x = 0; x < 240 / f; ++x) {
                    // The reduced rows lie packed at the front of the buffer, 240 / f values
                    // apart: for f = 3, block (5, 2) is at 2 * 80 + 5 = 165.
                    bad += std::abs(int(b8[std::size_t(y) * (240 / f) + x]) - int(want8.at<uint8_t>(y, x))) > 1;
                    bad += std::fabs(bf[std::size_t(y) * (240 / f) + x] - wantF.at<float>(y, x)) > 1e-5f;
                }
            EXPECT_EQ(bad, 0) << "factor " << f << " level " << level;
        }
    }
}

} // namespace

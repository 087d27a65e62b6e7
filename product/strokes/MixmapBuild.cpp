/*
 * Turns the stroke map into the mix map in progress-weighted stages: fill, guide, seeding, solve.
 * The stages share one local copy of the stroke channel, which holds palette indices up to the
 * seeding and a 0/1 mask after it, so their order is fixed. A map of one value skips the remaining
 * stages, and a cancel seen between stages ends the run with false.
 */
#include "product/strokes/MixmapBuild.h"

#include "product/strokes/Cancel.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/FillEncircled.h"
#include "product/strokes/LumaGuide.h"
#include "product/strokes/PropagationSolver.h"

namespace Veltrin {

using namespace DataStorage;

namespace {

// A uniform stroke map gives a uniform mix map: 0.0 when all red, else 1.0.
bool fillUniform(const DataChannel& strokes, DataChannel& mixMap)
{
    std::uint8_t v = 0;
    if (!strokes.isUniform(&v))
        return false;
    // A map without strokes is uniform too, so it ends up at 1.0.
    const float value = v == kStrokeRed ? 0.0f : 1.0f;
    mixMap.fill(mixMap.rect(), &value);
    qWarning("calcStrokes(): mixmap filled by '%s'\n", v == kStrokeRed ? "eStrokeRed" : "eStrokeBlue");
    return true;
}

} // namespace

bool calcStrokes(DataUtils& utils, const PixelPlane& source, DataChannel& guide, DataChannel& mixMap,
                 BaseProgressData* progress)
{
    ProgressScope scope(progress);
    if (utils.strokeMap.levelCount() == 0) {
        qWarning("calcStrokes(): penMap is empty\n");
        return true;
    }
    // Work on a copy: the fill and the seeding write into it, while the stroke map itself must
    // stay as painted.
    DataChannel strokes(*utils.strokeMap.channel(kChIndexed));
    if (strokes.size() != source.size()) {
        qWarning("calcStrokes(): the stroke map does not match the image\n");
        return false;
    }
    if (mixMap.size() != source.size() || mixMap.type() != kTypeFloat)
        mixMap = DataChannel(source.size(), kTypeFloat);
    if (fillUniform(strokes, mixMap))
        return true;

    // A weight of 0.0 also means that the present guide is kept. Shares are divided by the total:
    // with a new guide that is 1.2 and the solve gets 0.8 / 1.2, about 67%; otherwise it is 1.1
    // and the solve gets about 73%.
    const double guideWeight = guide.size() != source.size() || guide.type() != kTypeU8 ? 0.1 : 0.0;
    const double total = 0.2 + guideWeight + 0.1 + 0.8;

    BaseProgressData::nextStage(progress, 0.2 / total);
    {
        FillContext context(strokes, progress);
        qWarning("calcStrokes(): FillEncircled<> started\n");
        const bool ok = FillEncircled(context);
        qWarning("calcStrokes(): FillEncircled<> finished, %s\n", ok ? "ok" : "cancel");
        if (!ok || cancelled(progress))
            return false;
    }
    if (fillUniform(strokes, mixMap))
        return true;

    if (guideWeight > 0.0) {
        guide = DataChannel(source.size(), kTypeU8);
        BaseProgressData::nextStage(progress, guideWeight / total);
        convertToYByType(source, guide, source.rect(), progress);
        qWarning("calcStrokes(): convertToY<> maked\n");
        if (cancelled(progress)) {
            guide = DataChannel(); // partly made: the next run makes it again
            return false;
        }
    }

    BaseProgressData::nextStage(progress, 0.1 / total);
    MixmapSeeder seeder;
    seeder.strokes = &strokes;
    seeder.mixMap = &mixMap;
    seeder.value0 = 0.0f;
    seeder.value1 = 0.0f;
    seeder.value3 = 1.0f;
    // From here on the channel is the solver's fixed mask and no longer tells red from blue.
    seedMixmap(seeder, strokes.rect(), progress);
    if (cancelled(progress))
        return false;

    BaseProgressData::nextStage(progress, 0.8 / total);
    qWarning("calcStrokes(): anisotropicBuildPyramidAndSolve<> started\n");
    const bool solved = anisotropicBuildPyramidAndSolve(mixMap, guide, strokes, progress, &utils.solverMemory);
    qWarning("calcStrokes(): anisotropicBuildPyramidAndSolve<> finished\n");
    return solved && !cancelled(progress);
}

} // namespace Veltrin

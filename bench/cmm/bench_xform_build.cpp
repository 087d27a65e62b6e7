// Building transforms: ours (CreateTransform with precalculation, as the
// transform cache builds them on a miss) beside LittleCMS's cmsCreateTransform
// of the same profiles and options, single-threaded, in one process run.
// Each case is built `reps` times, the two engines interleaved; the table
// gives the median thread CPU time per build and the ratio ours / LittleCMS
// (below 1: we are faster). Afterwards the slowest case is built once more
// through the transform cache while another thread calls GetProfile in a
// loop: the longest of those calls is how long a profile lookup waits
// behind a build (the engine lock is held while a transform is built).
//
//   bench_xform_build [reps]   (default 7)
#include "cmm/BuiltinProfiles.h"
#include "cmm/ProfileManager.h"
#include "cmm/XFormManager.h"

#include <QFile>
#include <QLoggingCategory>

#include <lcms2.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;

namespace {

// The K plane case uses this CMYK profile as its destination and the gamut case as its proof. It
// has to be installed on the machine, because Bytes ends the run when it cannot be opened.
const char* const kPrinter = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Seconds of CPU used by the calling thread alone. Time spent blocked or preempted does not count,
// and neither does work done on other threads.
double ThreadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Takes a copy, so sorting leaves the caller's samples in order. The vector must not be empty.
// Seven samples give index 3, the fourth smallest; an even count gives the upper of the two middle
// values, so two samples give the larger.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return f.readAll();
}

struct Case {
    std::string name;
    std::function<void()> ours;
    std::function<void()> theirs;
};

// Each call parses the bytes into a new object. The cache run at the end relies on this to get a
// profile the cache has not seen.
cProfile::ptr_t Ours(const QByteArray& bytes)
{
    cProfile::ptr_t p(new cProfile);
    p->LoadMemory(bytes.constData(), size_t(bytes.size()));
    return p;
}

void BuildOurs(const cProfile::ptr_t& in, uint32_t inCode, const cProfile::ptr_t& out, uint32_t outCode, int intent,
               uint32_t flags, const cProfile::ptr_t& proof = nullptr)
{
    // The transform is released on return, so its destruction falls inside the timed call, just as
    // Check deletes the LittleCMS one inside its own.
    const cXForm::ptr_t xf(new cXForm);
    // The closing 3 is the value of INTENT_ABSOLUTE_COLORIMETRIC, which the LittleCMS proofing
    // case passes by name. It is handed over in the cases without a proof profile too.
    CreateTransform(*xf, in.get(), inCode, out.get(), outCode, intent, flags, proof.get(), 3);
    if (!xf->IsUsable()) {
        std::fprintf(stderr, "our transform failed\n");
        std::exit(1);
    }
}

void Check(cmsHTRANSFORM t)
{
    if (!t) {
        std::fprintf(stderr, "LittleCMS transform failed\n");
        std::exit(1);
    }
    cmsDeleteTransform(t);
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to 1, so Median always gets at least one
    // sample.
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=false"));
    // Qt's standard paths take the user data directory from this variable, so it is set before the
    // profile code runs.
    qputenv("XDG_DATA_HOME", "/nonexistent-lumidor-bench");
    RegisterProfileResources();
    const QByteArray cmykBytes = Bytes(QString::fromLatin1(kCMYKResource));
    const QByteArray printerBytes = Bytes(QString::fromLatin1(kPrinter));

    // Both engines open their profiles once, ahead of the loops, so the timed calls start from
    // profiles that are already open.
    const cProfile::ptr_t srgb = BuildSRGBProfile(), cmyk = Ours(cmykBytes), printer = Ours(printerBytes);
    cmsHPROFILE lSrgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lCmyk = cmsOpenProfileFromMem(cmykBytes.constData(), cmsUInt32Number(cmykBytes.size()));
    cmsHPROFILE lPrinter = cmsOpenProfileFromMem(printerBytes.constData(), cmsUInt32Number(printerBytes.size()));

    constexpr uint32_t rgb16 = 393242, cmyk16 = 524322;
    const uint32_t bpc = kXFormBlackPointCompensation; // the transform manager's default flags
    // The lambdas capture main's locals by reference. The order of the entries matters: the switch
    // further down rebuilds a case by its index, so the two must change together.
    const std::vector<Case> cases = {
        {"sRGB -> *CMYK", [&] { BuildOurs(srgb, rgb16, cmyk, cmyk16, 0, bpc); },
         [&] {
             Check(cmsCreateTransform(lSrgb, TYPE_RGB_16, lCmyk, TYPE_CMYK_16, INTENT_PERCEPTUAL,
                                      cmsFLAGS_BLACKPOINTCOMPENSATION));
         }},
        {"*CMYK -> sRGB", [&] { BuildOurs(cmyk, cmyk16, srgb, rgb16, 0, bpc); },
         [&] {
             Check(cmsCreateTransform(lCmyk, TYPE_CMYK_16, lSrgb, TYPE_RGB_16, INTENT_PERCEPTUAL,
                                      cmsFLAGS_BLACKPOINTCOMPENSATION));
         }},
        {"*CMYK -> default_cmyk K plane",
         [&] { BuildOurs(cmyk, cmyk16, printer, cmyk16, 0, bpc | kXFormPreserveKPlane); },
         [&] {
             // LittleCMS selects K plane preservation through the intent, while our side keeps
             // intent 0 and sets a flag.
             Check(cmsCreateTransform(lCmyk, TYPE_CMYK_16, lPrinter, TYPE_CMYK_16, INTENT_PRESERVE_K_PLANE_PERCEPTUAL,
                                      cmsFLAGS_BLACKPOINTCOMPENSATION));
         }},
        {"sRGB proof default_cmyk, gamut",
         [&] { BuildOurs(srgb, rgb16, srgb, rgb16, 0, bpc | kXFormSoftProofing | kXFormGamutCheck, printer); },
         [&] {
             Check(cmsCreateProofingTransform(
                 lSrgb, TYPE_RGB_16, lSrgb, TYPE_RGB_16, lPrinter, INTENT_PERCEPTUAL, INTENT_ABSOLUTE_COLORIMETRIC,
                 cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_SOFTPROOFING | cmsFLAGS_GAMUTCHECK));
         }},
    };

    std::printf("Transform builds, single-threaded, median of %d (thread CPU time, ms)\n", reps);
    std::printf("%-34s %10s %10s %7s\n", "case", "ours", "LittleCMS", "ratio");
    double slowest = 0;
    size_t slowestCase = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        std::vector<double> ours, theirs;
        for (int r = 0; r < reps; ++r) {
            double t0 = ThreadCpu();
            cases[c].ours();
            ours.push_back(ThreadCpu() - t0);
            t0 = ThreadCpu();
            cases[c].theirs();
            theirs.push_back(ThreadCpu() - t0);
        }
        // Seconds become milliseconds: medians of 0.0125 and 0.025 print as 12.5 and 25.0, with a
        // ratio of 0.50.
        const double o = Median(ours) * 1e3, t = Median(theirs) * 1e3;
        std::printf("%-34s %10.1f %10.1f %7.2f\n", cases[c].name.c_str(), o, t, o / t);
        // Only our own time picks the slowest case, and on a tie the earlier one stays.
        if (o > slowest) {
            slowest = o;
            slowestCase = c;
        }
    }

    // The slowest case once more, through the cache, while another thread
    // looks a profile up again and again.
    cManagerCMM_Profile* m = cManagerCMM_Profile::instance();
    m->Register(QStringLiteral("*BenchPrinter"), printer);
    std::atomic<bool> building{false}, done{false};
    // A plain double is enough: only the lookup thread writes it, and main reads it after join.
    double longestWait = 0;
    std::thread lookups([&] {
        while (!done.load()) {
            const auto t0 = std::chrono::steady_clock::now();
            (void)m->GetProfile(QStringLiteral("*sRGB"));
            const double w = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // The flag is tested after the call returns, so a lookup that began before the build
            // but waited behind it still counts.
            if (building.load())
                longestWait = std::max(longestWait, w);
        }
    });
    // Gives the lookup thread time to start and be looping before the build begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = ThreadCpu();
    building = true;
    // The clocks are already running, so the printed wall and CPU times include this load.
    const cProfile::ptr_t freshCmyk = Ours(cmykBytes); // a new object: a cache miss
    sXFormOptions options;
    cXForm::ptr_t built;
    switch (slowestCase) {
    // Cases 0 and 1 leave the options at their defaults; the other two set their flags explicitly.
    case 0: built = m->XFormManager()->GetXForm(srgb, rgb16, freshCmyk, cmyk16, options); break;
    case 1: built = m->XFormManager()->GetXForm(freshCmyk, cmyk16, srgb, rgb16, options); break;
    case 2:
        options.flags = int32_t(bpc | kXFormPreserveKPlane);
        built = m->XFormManager()->GetXForm(freshCmyk, cmyk16, printer, cmyk16, options);
        break;
    // Stands for index 3, the gamut case. A case added to the table would also land here unless it
    // gets its own label.
    default:
        options.flags = int32_t(bpc | kXFormSoftProofing | kXFormGamutCheck);
        // Source and destination are the same sRGB object as before, so the newly loaded proof
        // profile is what sets this request apart.
        options.proofProfile = Ours(printerBytes);
        built = m->XFormManager()->GetXForm(srgb, rgb16, srgb, rgb16, options);
        break;
    }
    const double build = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double buildCpu = (ThreadCpu() - cpu0) * 1e3;
    // A lookup held up by the build returns only after the lock is released. With the flag cleared
    // at once, a wait of, say, 300 ms could end with building already false and go unrecorded.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    building = false;
    done = true;
    lookups.join();
    std::printf("\nGetProfile on another thread during the slowest build through the cache (%s: %.1f ms wall, "
                "%.1f ms CPU): longest wait %.1f ms\n",
                cases[slowestCase].name.c_str(), build, buildCpu, longestWait);
    cmsCloseProfile(lSrgb);
    cmsCloseProfile(lCmyk);
    cmsCloseProfile(lPrinter);
    return built ? 0 : 1;
}

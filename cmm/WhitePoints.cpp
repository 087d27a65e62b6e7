#include "cmm/WhitePoints.h"

#include <cmath>
#include <vector>

namespace Veltrin::CMM {

namespace {

struct NamedWhite {
    QString name;
    float x, y;
};

const std::vector<NamedWhite>& NamedWhites()
{
    static const std::vector<NamedWhite> table = [] {
        std::vector<NamedWhite> t{{QStringLiteral("D65 (daylight)"), 0.3127f, 0.3291f},
                                  {QStringLiteral("CIE illuminant A"), 0.4476f, 0.4074f},
                                  {QStringLiteral("CIE illuminant C"), 0.3101f, 0.3162f}};
        for (unsigned k = 40; k <= 149; ++k) {
            sCIExyY w;
            WhitePointFromTemp(100 * k, w);
            t.push_back({QStringLiteral("D%1").arg(k), w.x, w.y});
        }
        return t;
    }();
    return table;
}

// Robertson's isotemperature lines: reciprocal megakelvin, u, v, slope.
struct IsoLine {
    double r, u, v, t;
};
constexpr IsoLine kIsoLines[31] = {
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},  {20, 0.18133, 0.26846, -0.26876},
    {30, 0.18208, 0.27119, -0.28539},  {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},  {80, 0.18740, 0.28668, -0.40955},
    {90, 0.18880, 0.28997, -0.44278},  {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901}, {200, 0.21142, 0.32312, -1.0182},
    {225, 0.21807, 0.32909, -1.2168},  {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},  {350, 0.25591, 0.34951, -2.9641},
    {375, 0.26400, 0.35200, -3.5814},  {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},  {500, 0.30505, 0.35907, -11.324},
    {525, 0.31320, 0.35968, -15.628},  {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
};

double RobertsonTemperature(double x, double y)
{
    const double den = -x + 6.0 * y + 1.5;
    const double u = 2.0 * x / den, v = 3.0 * y / den;
    auto distance = [&](const IsoLine& l) { return ((v - l.v) - l.t * (u - l.u)) / std::sqrt(1.0 + l.t * l.t); };
    double previous = distance(kIsoLines[0]);
    for (int i = 1; i < 31; ++i) {
        const double d = distance(kIsoLines[i]);
        if (previous / d < 0) {
            const double r = kIsoLines[i - 1].r + (kIsoLines[i].r - kIsoLines[i - 1].r) * previous / (previous - d);
            return 1e6 / r;
        }
        previous = d;
    }
    return 0;
}

} // namespace

bool PrimariesToXYZMatrix(const sCIExyY& white, const sChromaticity& pr, sMatrix3x3& out)
{
    sMatrix3x3 p{{{pr.red.x, pr.green.x, pr.blue.x},
                  {pr.red.y, pr.green.y, pr.blue.y},
                  {1 - pr.red.x - pr.red.y, 1 - pr.green.x - pr.green.y, 1 - pr.blue.x - pr.blue.y}}};
    sMatrix3x3 inv;
    if (!InvertMatrix3(p, inv))
        return false;
    const sCIEXYZ w{white.x / white.y, 1.0f, (1 - white.x - white.y) / white.y};
    const sCIEXYZ s = inv * w;
    const float scale[3] = {s.X, s.Y, s.Z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p.m[i][j] *= scale[j];
    out = p;
    return true;
}

void AdaptPrimariesToD50(sMatrix3x3& m, const sCIExyY& white)
{
    sMatrix3x3 a;
    if (AdaptationMatrix(xyYToXYZ(white), kD50XYZ, nullptr, a))
        m = a * m;
}

QString WhitePointName(const sCIExyY& white)
{
    for (const NamedWhite& e : NamedWhites()) {
        const float dx = white.x - e.x, dy = white.y - e.y;
        if (dx * dx + dy * dy <= 5e-6f)
            return e.name;
    }
    const double T = RobertsonTemperature(white.x, white.y);
    if (T > 0)
        return QStringLiteral("%1K").arg(int(T + 0.5));
    return QString();
}

bool IsMatrixShaper(const cProfile& p)
{
    if (p.colorSpace == Sig("RGB "))
        return p.HasTag(Sig("rXYZ")) && p.HasTag(Sig("gXYZ")) && p.HasTag(Sig("bXYZ")) && p.HasTag(Sig("rTRC")) &&
               p.HasTag(Sig("gTRC")) && p.HasTag(Sig("bTRC"));
    if (p.colorSpace == Sig("GRAY"))
        return p.HasTag(Sig("kTRC"));
    return false;
}

} // namespace Veltrin::CMM

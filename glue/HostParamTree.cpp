#include "glue/HostParamTree.h"

#include "RPC/RpcErrors.h"

#include "glue/LocalFilterRecord.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>
#include <vector>

namespace Veltrin::Glue {

namespace pt = boost::property_tree;

namespace {

constexpr std::uint32_t code(const char (&s)[5]) {
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

const char* const kModeNames[] = {"Lumidor", "TiltShift", "BlurIris", "BlurMotion", "BlurRadial"};

enum class Type { Long, Doub, Bool, Text };

struct Field {
    std::uint32_t code;
    Type type;
    int mode;
    int lo, hi;  // integers only
};

const Field kFields[] = {
    {code("skAI"), Type::Bool, 1, 0, 0},    {code("skTA"), Type::Bool, 1, 0, 0},
    {code("skLv"), Type::Long, 1, 2, 9},    {code("skSg"), Type::Long, 1, 0, 30},
    {code("sKRa"), Type::Long, 1, 1, 10},   {code("sKSB"), Type::Long, 1, 1, 10},
    {code("sKDF"), Type::Long, 1, 0, 50},   {code("sKDC"), Type::Long, 1, 0, 50},
    {code("sKDN"), Type::Bool, 1, 0, 0},    {code("sTSp"), Type::Text, 2, 0, 0},
    {code("sBIp"), Type::Text, 3, 0, 0},    {code("sMAn"), Type::Long, 4, 0, 180},
    {code("sMDi"), Type::Long, 4, 1, 500},  {code("sRAd"), Type::Long, 5, 1, 100},
    {code("sRAl"), Type::Long, 5, 1, 100},  {code("sRZm"), Type::Bool, 5, 0, 0},
    {code("sRCx"), Type::Doub, 5, 0, 0},    {code("sRCy"), Type::Doub, 5, 0, 0},
};

// Ranges of recorded values that the record would otherwise take unchecked.
constexpr double kRadialCenterLimit = 100.0;  // the centre shift in percent
struct LensRange {
    int lo, hi;
};
const LensRange kLensRanges[11] = {{1, 100},   {0, 0x7FFFFFFF}, {0, 0x7FFFFFFF},
                                   {-100, 100}, {0, 11},        {-100, 100},
                                   {0, 360},    {0, 100},       {0, 100},
                                   {0, 255},    {0, 255}};

int* lensField(LensBlurParams& l, int i) { return &l.Radius + i; }

void clampLens(LensBlurParams& l) {
    for (int i = 0; i < 11; ++i) {
        if (i == 1 || i == 2) continue;  // tool mode and flags are passed on as they are
        *lensField(l, i) = std::clamp(*lensField(l, i), kLensRanges[i].lo, kLensRanges[i].hi);
    }
}

// A markup value: finite or the default, then within [lo, hi].
template <class T>
void clampValue(T& v, T fallback, double lo, double hi) {
    if (!std::isfinite(double(v))) v = fallback;
    v = T(std::clamp(double(v), lo, hi));
}

void clampTiltShift(TiltShiftMarkup& m) {
    const TiltShiftMarkup d;
    clampValue(m.centerX, d.centerX, -4.0, 5.0);
    clampValue(m.centerY, d.centerY, -4.0, 5.0);
    clampValue(m.angle, d.angle, -4.0 * M_PI, 4.0 * M_PI);
    for (auto [v, dv] : {std::pair{&m.transition1, d.transition1}, {&m.transition2, d.transition2},
                         {&m.sharp1, d.sharp1}, {&m.sharp2, d.sharp2}})
        clampValue(*v, dv, 0.0, 10.0);
    clampValue(m.curve1, d.curve1, 0.0, 1.0);
    clampValue(m.curve2, d.curve2, 0.0, 1.0);
}

void clampIris(IrisMarkup& m) {
    const IrisMarkup d;
    clampValue(m.centerX, d.centerX, -4.0, 5.0);
    clampValue(m.centerY, d.centerY, -4.0, 5.0);
    clampValue(m.angle, d.angle, -720.0, 720.0);
    clampValue(m.radiusX, d.radiusX, 0.0, 10.0);
    clampValue(m.radiusY, d.radiusY, 0.0, 10.0);
    clampValue(m.shape1, d.shape1, -100.0, 100.0);
    clampValue(m.shape2, d.shape2, -100.0, 100.0);
    clampValue(m.shape3, d.shape3, -100.0, 100.0);
}

std::vector<std::string> splitSkippingEmpty(const std::string& text) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == ';') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

std::optional<long> toInt(const std::string& s) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != 0 || errno) return std::nullopt;
    return v;
}

std::optional<double> toDouble(const std::string& s) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double v;
    if (!(in >> v)) return std::nullopt;
    char extra;
    if (in >> extra) return std::nullopt;
    return v;
}

int clampInt(long v) { return int(std::clamp<long>(v, INT32_MIN, INT32_MAX)); }

// Full precision so that a value read back is the value written.
std::string fullPrecision(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string lensText(const LensBlurParams& l) {
    std::string s = "<LensBlur>";
    const int* f = &l.Radius;
    for (int i = 0; i < 11; ++i) s += std::to_string(f[i]) + ";";
    return s + "<LensBlur/>";
}

// The lens block of a group text (marked or the older seven-part form).
void readLens(const std::string& text, LensBlurParams& l) {
    l = LensBlurParams{};
    const auto a = text.find("<LensBlur>"), b = text.find("<LensBlur/>");
    if (a != std::string::npos && b != std::string::npos && b > a) {
        const auto parts = splitSkippingEmpty(text.substr(a + 10, b - a - 10));
        for (std::size_t i = 0; i < parts.size() && i < 11; ++i) *lensField(l, int(i)) = clampInt(toInt(parts[i]).value_or(0));
    } else if (a == std::string::npos || b == std::string::npos) {
        const auto parts = splitSkippingEmpty(text);
        if (parts.size() == 7)
            for (int i = 0; i < 7; ++i) {
                const auto v = toInt(parts[std::size_t(i)]);
                *lensField(l, i) = v ? clampInt(*v) : 0;
                if (!v) break;
            }
    }
    clampLens(l);
}

template <class Markup>
void readMarkupParts(const std::vector<std::string>& parts, Markup& m, std::size_t count,
                     void (*set)(Markup&, std::size_t, double)) {
    for (std::size_t i = 0; i < parts.size() && i < count; ++i) set(m, i, toDouble(parts[i]).value_or(0.0));
}

void setTilt(TiltShiftMarkup& m, std::size_t i, double v) {
    switch (i) {
    case 0: m.centerX = v; break;
    case 1: m.centerY = v; break;
    case 2: m.angle = float(v); break;
    case 3: m.transition1 = float(v); break;
    case 4: m.curve1 = float(v); break;
    case 5: m.sharp1 = float(v); break;
    case 6: m.transition2 = float(v); break;
    case 7: m.curve2 = float(v); break;
    case 8: m.sharp2 = float(v); break;
    }
}
void setIris(IrisMarkup& m, std::size_t i, double v) { (&m.centerX)[i] = v; }

std::string readText(const ParameterTree& item) { return item.get<std::string>("v"); }

}  // namespace

std::string formatParamCode(std::uint32_t c) {
    char s[5] = {char(c >> 24), char(c >> 16), char(c >> 8), char(c), 0};
    for (int i = 0; i < 4; ++i)
        if (static_cast<signed char>(s[i]) < 0x20) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(c));
            return buf;
        }
    return s;
}

std::uint32_t parseParamCode(const std::string& text) {
    if (text.size() == 4) {
        std::uint32_t c = 0;
        for (unsigned char ch : text) c = (c << 8) | ch;
        return c;
    }
    if (text.rfind("0x", 0) == 0) {
        unsigned int v = 0;
        return std::sscanf(text.c_str() + 2, "%x", &v) == 1 ? v : 0;
    }
    return 0;
}

void HostParamTree::putItem(ParameterTree& tree, std::uint32_t c, const char* type, ParameterTree item) {
    item.put("n", formatParamCode(c));
    item.put("t", type);
    item.put("f", "0");
    tree.add_child("z", item);
}
void HostParamTree::putInteger(ParameterTree& tree, std::uint32_t c, int value) {
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "long", item);
}
void HostParamTree::putFloat(ParameterTree& tree, std::uint32_t c, double value) {
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "doub", item);
}
void HostParamTree::putBoolean(ParameterTree& tree, std::uint32_t c, bool value) {
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "bool", item);
}
void HostParamTree::putText(ParameterTree& tree, std::uint32_t c, const std::string& value) {
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "TEXT", item);
}

std::string tiltShiftText(const LensBlurParams& lens, const TiltShiftMarkup& m) {
    std::string s = lensText(lens) + "<TiltShift>";
    for (double v : {m.centerX, m.centerY, double(m.angle), double(m.transition1), double(m.curve1), double(m.sharp1),
                     double(m.transition2), double(m.curve2), double(m.sharp2)})
        s += fullPrecision(v) + ";";
    return s + "<TiltShift/>";
}

std::string irisText(const LensBlurParams& lens, const IrisMarkup& m) {
    std::string s = lensText(lens) + "<BlurIris>";
    for (int i = 0; i < 8; ++i) s += fullPrecision((&m.centerX)[i]) + ";";
    return s + "<BlurIris/>";
}

void readTiltShiftText(const std::string& text, LensBlurParams& lens, TiltShiftMarkup& m) {
    m = TiltShiftMarkup{};
    const auto a = text.find("<TiltShift>"), b = text.find("<TiltShift/>");
    if (a == std::string::npos || b == std::string::npos || b < a) {
        const auto parts = splitSkippingEmpty(text);
        if (parts.size() == 16) {
            lens = LensBlurParams{};
            bool ok = true;
            for (int i = 0; i < 7 && ok; ++i) {
                const auto v = toInt(parts[std::size_t(i)]);
                *lensField(lens, i) = v ? clampInt(*v) : 0;
                ok = v.has_value();
            }
            for (std::size_t i = 7; i < 16 && ok; ++i) {
                const auto v = toDouble(parts[i]);
                setTilt(m, i - 7, v.value_or(0.0));
                ok = v.has_value();
            }
            clampLens(lens);
        }
    } else {
        readLens(text, lens);
        const auto inner = text.substr(a + 11, b - a - 11);
        if (!inner.empty()) readMarkupParts<TiltShiftMarkup>(splitSkippingEmpty(inner), m, 9, setTilt);
    }
    clampTiltShift(m);
}

void readIrisText(const std::string& text, LensBlurParams& lens, IrisMarkup& m) {
    m = IrisMarkup{};
    const auto a = text.find("<BlurIris>"), b = text.find("<BlurIris/>");
    if (a == std::string::npos || b == std::string::npos || b < a) {
        const auto parts = splitSkippingEmpty(text);
        if (parts.size() == 15) {
            lens = LensBlurParams{};
            bool ok = true;
            for (int i = 0; i < 7 && ok; ++i) {
                const auto v = toInt(parts[std::size_t(i)]);
                *lensField(lens, i) = v ? clampInt(*v) : 0;
                ok = v.has_value();
            }
            for (std::size_t i = 7; i < 15 && ok; ++i) {
                const auto v = toDouble(parts[i]);
                setIris(m, i - 7, v.value_or(0.0));
                ok = v.has_value();
            }
            clampLens(lens);
        }
    } else {
        readLens(text, lens);
        const auto inner = text.substr(a + 10, b - a - 10);
        if (!inner.empty()) readMarkupParts<IrisMarkup>(splitSkippingEmpty(inner), m, 8, setIris);
    }
    clampIris(m);
}

ParameterTree buildParameterTree(const ParameterRecord& r) {
    using namespace HostParamTree;
    ParameterTree t;
    if (r.mode < 1 || r.mode > 5) return t;
    putText(t, code("sKPm"), kModeNames[r.mode - 1]);
    switch (r.mode) {
    case 1:
        putBoolean(t, code("skAI"), r.lumidor.Use_AI);
        putBoolean(t, code("skTA"), r.lumidor.Use_TA);
        putInteger(t, code("skLv"), r.lumidor.Levels_deblur);
        putInteger(t, code("skSg"), r.lumidor.Blur_AI);
        putInteger(t, code("sKRa"), r.lumidor.Radius);
        putInteger(t, code("sKSB"), r.lumidor.SigmaBlur);
        putInteger(t, code("sKDF"), r.lumidor.DetFine);
        putInteger(t, code("sKDC"), r.lumidor.DetCoarse);
        putBoolean(t, code("sKDN"), r.lumidor.DeNoise);
        break;
    case 2: putText(t, code("sTSp"), tiltShiftText(r.tiltShiftLens, r.tiltShift)); break;
    case 3: putText(t, code("sBIp"), irisText(r.irisLens, r.iris)); break;
    case 4:
        putInteger(t, code("sMAn"), r.motion.Angle);
        putInteger(t, code("sMDi"), r.motion.Distance);
        break;
    case 5:
        putInteger(t, code("sRAd"), r.radial.AmountDark);
        putInteger(t, code("sRAl"), r.radial.AmountLight);
        putBoolean(t, code("sRZm"), r.radial.ZoomMode);
        putFloat(t, code("sRCx"), r.radial.CenterX);
        putFloat(t, code("sRCy"), r.radial.CenterY);
        break;
    }
    return t;
}

bool applyParameterTree(const ParameterTree& tree, ParameterRecord& r, bool* stopped) {
    if (stopped) *stopped = false;
    if (tree.empty()) return false;
    // First pass: the mode.
    bool modeFound = false;
    for (const auto& [name, item] : tree) {
        try {
            if (parseParamCode(item.get<std::string>("n")) != code("sKPm")) continue;
            const std::string v = readText(item);
            r.mode = 0;
            for (int m = 0; m < 5; ++m)
                if (v == kModeNames[m]) r.mode = m + 1;
            if (r.mode == 0) {
                if (stopped) *stopped = true;
                return false;
            }
            modeFound = true;
            break;
        } catch (const pt::ptree_error& e) {
            qWarning("ptree_error caught, %s, key = %s\n", e.what(), item.get<std::string>("n", "").c_str());
        }
    }
    if (!modeFound) return false;
    // Second pass: every known item, clamped to its range.
    for (const auto& child : tree) {
        const ParameterTree& item = child.second;
        try {
            const std::uint32_t c = parseParamCode(item.get<std::string>("n"));
            const Field* f = std::find_if(std::begin(kFields), std::end(kFields), [c](const Field& x) { return x.code == c; });
            if (f == std::end(kFields)) continue;
            auto integer = [&] { return std::clamp(item.get<int>("v"), f->lo, f->hi); };
            auto boolean = [&] { return std::uint8_t(item.get<bool>("v") ? 1 : 0); };
            auto real = [&](double current) {
                const double v = item.get<double>("v");
                // Refuse what no slider can show; keep the value in the panel's range.
                return std::isfinite(v) ? std::clamp(v, -kRadialCenterLimit, kRadialCenterLimit) : current;
            };
            switch (c) {
            case code("skAI"): r.lumidor.Use_AI = boolean(); break;
            case code("skTA"): r.lumidor.Use_TA = boolean(); break;
            case code("skLv"): r.lumidor.Levels_deblur = integer(); break;
            case code("skSg"): r.lumidor.Blur_AI = integer(); break;
            case code("sKRa"): r.lumidor.Radius = integer(); break;
            case code("sKSB"): r.lumidor.SigmaBlur = integer(); break;
            case code("sKDF"): r.lumidor.DetFine = integer(); break;
            case code("sKDC"): r.lumidor.DetCoarse = integer(); break;
            case code("sKDN"): r.lumidor.DeNoise = boolean(); break;
            case code("sTSp"): readTiltShiftText(readText(item), r.tiltShiftLens, r.tiltShift); break;
            case code("sBIp"): readIrisText(readText(item), r.irisLens, r.iris); break;
            case code("sMAn"): r.motion.Angle = integer(); break;
            case code("sMDi"): r.motion.Distance = integer(); break;
            case code("sRAd"): r.radial.AmountDark = integer(); break;
            case code("sRAl"): r.radial.AmountLight = integer(); break;
            case code("sRZm"): r.radial.ZoomMode = boolean(); break;
            case code("sRCx"): r.radial.CenterX = real(r.radial.CenterX); break;
            case code("sRCy"): r.radial.CenterY = real(r.radial.CenterY); break;
            }
        } catch (const pt::ptree_error& e) {
            qWarning("ptree_error caught, %s, key = %s\n", e.what(), item.get<std::string>("n", "").c_str());
        }
    }
    if (!r.lumidor.Use_AI && !r.lumidor.Use_TA) r.lumidor.Use_TA = 1;
    return true;
}

void read_parameters_from_host(ParameterRecord* record) {
    if (!record) return;
    qWarning("RSP.1\n");
    ParameterTree tree;
    if (!receiveParameterTree(tree) || tree.empty()) return;
    qWarning("RSP.2\n");
    bool stopped = false;
    const bool found = applyParameterTree(tree, *record, &stopped);
    if (stopped) return;  // an unknown mode name: mode 0, nothing else changed
    qWarning("RSP.4\n");
    if (const PIDescriptorParameters* d = filterRecord()->descriptorParameters) record->showWindow = d->playInfo == 1 ? 1 : 0;
    record->restore = (found && record->showWindow) ? 1 : 0;
}

int write_parameters_to_host(const ParameterRecord* record) {
    qWarning("WSP.1\n");
    if (!record || record->mode < 1 || record->mode > 5) return 0;
    try {
        const ParameterTree tree = buildParameterTree(*record);
        qWarning("WSP.2\n");
        qWarning("WSP.3\n");
        sendParameterTree(tree);
    } catch (const RPC::pad_failure&) {
        throw;  // not a tree fault: the glue loop ends with it
    } catch (const pt::ptree_error& e) {
        qWarning("ptree_error caught in write_parameters_to_host, %s\n", e.what());
    } catch (const std::exception& e) {
        qWarning("std::exception caught in write_parameters_to_host, %s\n", e.what());
    }
    qWarning("WSP.+\n");
    return 0;
}

}  // namespace Veltrin::Glue

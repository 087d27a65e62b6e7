#include "filters/lens/LensMarkupText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <optional>
#include <sstream>
#include <vector>

namespace Veltrin::Filters {

namespace {

constexpr int kOlderLensParts = 7;
constexpr std::string_view kLensTag = "LensBlur";

std::vector<std::string> splitSkippingEmpty(std::string_view text)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == ';') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

// A decimal integer, clamped to int; nothing for any other text.
std::optional<int> toInt(const std::string& s)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != 0 || errno)
        return std::nullopt;
    return int(std::clamp<long>(v, INT_MIN, INT_MAX));
}

std::optional<double> toDouble(const std::string& s)
{
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double v;
    if (!(in >> v)) {
        // "nan" and "inf" as written for such values are numbers too: the
        // markup's sanitizer, not the reader, puts its default in their place.
        const char* end = s.data() + s.size();
        const auto [at, error] = std::from_chars(s.data(), end, v);
        if (error != std::errc() || at != end || std::isfinite(v))
            return std::nullopt;
        return v;
    }
    char extra;
    if (in >> extra)
        return std::nullopt;
    return v;
}

std::string numberText(double v)
{
    char buf[32];
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
    return error == std::errc() ? std::string(buf, end) : std::string("0");
}

// A block's opening and closing tags: "<tag>" and "<tag/>".
struct Tags {
    std::string open, close;
    explicit Tags(std::string_view tag) : open("<" + std::string(tag) + ">"), close("<" + std::string(tag) + "/>") {}
};

// Where the block between "<tag>" and "<tag/>" stands; nothing when a tag is
// missing, an empty block when the closing tag comes first.
struct Block {
    bool found = false;
    std::string_view inner;
};
Block findBlock(std::string_view text, std::string_view tag)
{
    const Tags tags(tag);
    const auto a = text.find(tags.open), b = text.find(tags.close);
    if (a == std::string_view::npos || b == std::string_view::npos)
        return {};
    const auto from = a + tags.open.size();
    return {true, b > from ? text.substr(from, b - from) : std::string_view()};
}

// The fields in order from the block's parts, a part that is no number giving
// 0; fields without a part keep their values.
template <class Markup, class Set>
void readParts(std::string_view inner, int count, Markup& m, Set set)
{
    const auto parts = splitSkippingEmpty(inner);
    for (std::size_t i = 0; i < parts.size() && i < std::size_t(count); ++i)
        set(m, int(i), toDouble(parts[i]).value_or(0.0));
}

// The lens fields in order from the block's parts, a part that is no
// integer giving 0.
void readLensParts(std::string_view inner, LensBlurParams& lens)
{
    const auto parts = splitSkippingEmpty(inner);
    for (std::size_t i = 0; i < parts.size() && i < std::size_t(LensBlurParams::kFieldCount); ++i)
        lens.field(int(i)) = toInt(parts[i]).value_or(0);
}

// The first seven lens fields from the older form's parts, up to the first
// that is no integer (its field gets 0); false when one was not.
bool readOlderLens(const std::vector<std::string>& parts, LensBlurParams& lens)
{
    for (int i = 0; i < kOlderLensParts; ++i) {
        const auto v = toInt(parts[std::size_t(i)]);
        lens.field(i) = v.value_or(0);
        if (!v)
            return false;
    }
    return true;
}

// The first seven lens fields and then the markup's, up to the first part
// that is no number (its field gets 0); lens starts from its defaults.
template <class Markup, class Set>
void readOlderForm(const std::vector<std::string>& parts, int count, LensBlurParams& lens, Markup& m, Set set)
{
    lens = LensBlurParams{};
    if (!readOlderLens(parts, lens))
        return;
    for (int i = 0; i < count; ++i) {
        const auto v = toDouble(parts[std::size_t(kOlderLensParts + i)]);
        set(m, i, v.value_or(0.0));
        if (!v)
            return;
    }
}

template <class Markup, class Get>
std::string groupText(const LensBlurParams& lens, std::string_view tag, const Markup& m, Get get)
{
    const Tags tags(tag);
    std::string s = lensText(lens) + tags.open;
    for (int i = 0; i < Markup::kFieldCount; ++i)
        s += numberText(get(m, i)) + ";";
    return s + tags.close;
}

template <class Markup, class Set>
void readGroupText(std::string_view text, std::string_view tag, LensBlurParams& lens, Markup& m, Set set)
{
    m = Markup{};
    const Tags tags(tag);
    const auto a = text.find(tags.open), b = text.find(tags.close);
    if (a == std::string_view::npos || b == std::string_view::npos || b < a) {
        // No markup block: the older form, or nothing when the count of
        // parts is not its own (the lens then stays as the caller holds it).
        if (const auto parts = splitSkippingEmpty(text);
            parts.size() == std::size_t(kOlderLensParts + Markup::kFieldCount))
            readOlderForm(parts, Markup::kFieldCount, lens, m, set);
    } else {
        lens = lensFromText(text);
        const auto from = a + tags.open.size();
        readParts(text.substr(from, b - from), Markup::kFieldCount, m, set);
    }
    lens = sanitized(lens);
    m = sanitized(m);
}

double tiltField(const TiltShiftMarkup& m, int i) { return m.get(i); }
void setTiltField(TiltShiftMarkup& m, int i, double v) { m.set(i, v); }
double irisField(const IrisMarkup& m, int i) { return m.field(i); }
void setIrisField(IrisMarkup& m, int i, double v) { m.field(i) = v; }

} // namespace

std::string lensText(const LensBlurParams& lens)
{
    const Tags tags(kLensTag);
    std::string s = tags.open;
    for (int i = 0; i < LensBlurParams::kFieldCount; ++i)
        s += std::to_string(lens.field(i)) + ";";
    return s + tags.close;
}

LensBlurParams lensFromText(std::string_view text)
{
    LensBlurParams p;
    if (const Block block = findBlock(text, kLensTag); block.found) {
        readLensParts(block.inner, p);
    } else if (const auto parts = splitSkippingEmpty(text); parts.size() == std::size_t(kOlderLensParts)) {
        readOlderLens(parts, p);
    }
    return sanitized(p);
}

std::string tiltShiftText(const LensBlurParams& lens, const TiltShiftMarkup& markup)
{
    return groupText(lens, "TiltShift", markup, tiltField);
}

std::string irisText(const LensBlurParams& lens, const IrisMarkup& markup)
{
    return groupText(lens, "BlurIris", markup, irisField);
}

void readTiltShiftText(std::string_view text, LensBlurParams& lens, TiltShiftMarkup& markup)
{
    readGroupText(text, "TiltShift", lens, markup, setTiltField);
}

void readIrisText(std::string_view text, LensBlurParams& lens, IrisMarkup& markup)
{
    readGroupText(text, "BlurIris", lens, markup, setIrisField);
}

} // namespace Veltrin::Filters

#pragma once
// The product's five modes, one row each, in the order the mode menu shows
// them. Everything that asks which mode it is in is made from these rows:
// the run without the window (glue/CalcRun.cpp), the host's parameter tree
// (glue/HostParamTree.cpp), a run's memory peak (glue/ModePeaks.cpp), the
// record's blocks to and from the window (product/window/parts/ModeParameters.cpp),
// the preset files and dialog (product/presets/), and the product window's
// filters, menu, settings and strokes (product/window/).
//
// A new mode is a row here and, besides it:
//   - its record with its schema (filters/<family>/<Record>.h, included
//     below) and its blocks in the host's record (glue/ParameterRecord.h);
//   - its filter (filters/ui/<Filter>.h, included by
//     filters/ui/ModeFilterClasses.h) and its computation;
//   - its whole-image run (filters/wholeimage/WholeImageRuns.h);
//   - its built-in presets (product/presets/MixmapPresets.cpp), when it has any;
//   - for blocks that travel in the host's tree as one group text (a lens
//     mode's), that text with its lensGroupText and readLensGroupText
//     overloads (filters/lens/LensMarkupText.h);
//   - its texts in the translations.
//
// LUMIDOR_PRODUCT_MODES(MODE) expands each row through MODE; a user names
// the leading columns it needs and takes the rest as "...":
//
// MODE(number, Key, Filter, blocks, wholeImage, Record, style, settings, name,
//      hint, progress, group, option, treeGroup, strokes, palette, deblur, peak)
//   number    the mode as the host's record, the parameter tree, the preset
//             files and the settings store it: never change one
//   Key       the mode's name in code (ModeNumber::Key)
//   Filter    its filter class (filters/ui/<Filter>.h); the product window's
//             is MixmapFilter<number> (product/filters/MixmapFilters.h)
//   blocks    its blocks of the host's ParameterRecord (glue/ParameterRecord.h),
//             in parentheses, in the order the filter and the run take them
//   wholeImage  the function that sets a CalcThread up to compute the mode
//             over a whole image from its blocks (WholeImageRuns.h)
//   Record    the record its presets hold (its first block's type)
//   style     its name in the host's parameter tree and in the preset
//             files' "useStyle"
//   settings  the settings group of its filter and of its preset box
//   name, hint  the mode menu's texts (context "PluginUIClass")
//   progress  the status text of its run without the window (context "Lumidor")
//   group     the option group of its presets in a preset file (1, 2, ...;
//             modes with one Record share one)
//   option    that group's element in a preset file
//   treeGroup the code of the one text item its blocks make in the host's
//             tree, or 0 when each coded field of its record is an item
//   strokes   1: red and blue strokes limit where the result applies
//   palette   1: the filter brings a tool palette of its own, which the
//             window's brush tools join; 0: the window's tool frame shows
//   deblur    1: the Defocus box pre-blurs what red strokes take, and the
//             window's tools read as the deblur's
//   peak      the memory a run takes at its peak, as a multiple of the host
//             image's bytes (the deblur's neural path adds to it: ModePeaks)
#include "filters/common/RecordFields.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/motion/MotionParams.h"
#include "filters/radial/RadialParams.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#define LUMIDOR_PRODUCT_MODES(MODE)                                                                                  \
    MODE(1, Deblur, Lumidor, (lumidor), wholeImageDeblur, LumidorParams, "Lumidor", "Lumidor",                       \
         QT_TRANSLATE_NOOP("PluginUIClass", "Lumidor"), QT_TRANSLATE_NOOP("PluginUIClass", "ModeLumidor_HINT"),      \
         QT_TRANSLATE_NOOP("Lumidor", "Lumidor image..."), 1, "lumidor_option", 0, 1, 1, 1, 4)                       \
    MODE(2, TiltShift, TiltShift, (tiltShiftLens, tiltShift), wholeImageTiltShift, LensBlurParams, "TiltShift",      \
         "TiltShift", QT_TRANSLATE_NOOP("PluginUIClass", "Tilt Shift"),                                              \
         QT_TRANSLATE_NOOP("PluginUIClass", "ModeTiltShift_HINT"),                                                   \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Tilt Shift to image..."), 2, "blurlens_option", "sTSp", 0, 1, 0, 4)  \
    MODE(3, Iris, BlurIris, (irisLens, iris), wholeImageIris, LensBlurParams, "BlurIris", "BlurIris",                \
         QT_TRANSLATE_NOOP("PluginUIClass", "Iris Blur"), QT_TRANSLATE_NOOP("PluginUIClass", "ModeIrisBlur_HINT"),   \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Iris Blur to image..."), 2, "blurlens_option", "sBIp", 0, 1, 0, 4)   \
    MODE(4, Motion, BlurMotion, (motion), wholeImageMotion, MotionParams, "BlurMotion", "MixmapBlurMotion",          \
         QT_TRANSLATE_NOOP("PluginUIClass", "Motion Blur"),                                                          \
         QT_TRANSLATE_NOOP("PluginUIClass", "ModeMotionBlur_HINT"),                                                  \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Motion Blur to image..."), 3, "blurmotion_option", 0, 1, 0, 0, 4)    \
    MODE(5, Radial, BlurRadial, (radial), wholeImageRadial, RadialParams, "BlurRadial", "MixmapBlurRadial",          \
         QT_TRANSLATE_NOOP("PluginUIClass", "Radial Blur"),                                                          \
         QT_TRANSLATE_NOOP("PluginUIClass", "ModeRadialBlur_HINT"),                                                  \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Radial Blur to image..."), 4, "blurradial_option", 0, 1, 0, 0, 4)

// A row's blocks on a record: LUMIDOR_MODE_BLOCKS(r, (a, b)) is (r).a, (r).b.
#define LUMIDOR_MODE_BLOCKS(r, blocks) LUMIDOR_MODE_BLOCKS_I(r, LUMIDOR_MODE_UNPAREN blocks)
#define LUMIDOR_MODE_UNPAREN(...) __VA_ARGS__
#define LUMIDOR_MODE_BLOCKS_I(r, ...)                                                                                \
    LUMIDOR_MODE_BLOCKS_PICK(__VA_ARGS__, LUMIDOR_MODE_BLOCKS_2, LUMIDOR_MODE_BLOCKS_1)(r, __VA_ARGS__)
#define LUMIDOR_MODE_BLOCKS_PICK(a, b, chosen, ...) chosen
#define LUMIDOR_MODE_BLOCKS_1(r, a) (r).a
#define LUMIDOR_MODE_BLOCKS_2(r, a, b) (r).a, (r).b

namespace Veltrin {

// A row's plain columns.
struct ProductMode {
    int number;
    const char* style;
    const char* settings;
    const char* name;
    const char* hint;
    const char* progress;
    int presetGroup;
    const char* presetOption;
    // The fields of the record its presets hold (RecordFields.h).
    std::span<const Filters::RecordField> presetFields;
    std::uint32_t treeGroup;
    bool strokes;
    bool palette;
    bool deblur;
    double peak;
};

#define LUMIDOR_PRODUCT_MODE_ROW(number, Key, Filter, blocks, wholeImage, Record, style, settings, name, hint,       \
                                 progress, group, option, treeGroup, strokes, palette, deblur, peak)                 \
    ProductMode{number,                                                                                              \
                style,                                                                                               \
                settings,                                                                                            \
                name,                                                                                                \
                hint,                                                                                                \
                progress,                                                                                            \
                group,                                                                                               \
                option,                                                                                              \
                Filters::recordFields<Filters::Record>(),                                                            \
                Filters::recordCode(treeGroup),                                                                      \
                strokes != 0,                                                                                        \
                palette != 0,                                                                                        \
                deblur != 0,                                                                                         \
                peak},
inline constexpr ProductMode kProductModes[] = {LUMIDOR_PRODUCT_MODES(LUMIDOR_PRODUCT_MODE_ROW)};
#undef LUMIDOR_PRODUCT_MODE_ROW

// Each row's number under its Key, for code that belongs to one mode.
namespace ModeNumber {
#define LUMIDOR_PRODUCT_MODE_NUMBER(number, Key, ...) inline constexpr int Key = number;
LUMIDOR_PRODUCT_MODES(LUMIDOR_PRODUCT_MODE_NUMBER)
#undef LUMIDOR_PRODUCT_MODE_NUMBER
} // namespace ModeNumber

// The record each row's presets hold, by its number.
template <int Number>
struct ModeRecordOf;
#define LUMIDOR_PRODUCT_MODE_RECORD(number, Key, Filter, blocks, wholeImage, Record, ...)                            \
    template <>                                                                                                      \
    struct ModeRecordOf<number> {                                                                                    \
        using type = Filters::Record;                                                                                \
    };
LUMIDOR_PRODUCT_MODES(LUMIDOR_PRODUCT_MODE_RECORD)
#undef LUMIDOR_PRODUCT_MODE_RECORD
template <int Number>
using ModeRecord = typename ModeRecordOf<Number>::type;

inline constexpr int kProductModeCount = int(std::size(kProductModes));
// The mode a run takes when nothing names a known one.
inline constexpr int kDefaultProductMode = kProductModes[0].number;

// The index of a mode number's row; -1 for a number no row has. The rows
// are found by index, not by pointer: a pointer compared in a constant
// expression is refused by GCC's sanitizer builds.
constexpr int productModeIndex(int number)
{
    for (int i = 0; i < int(std::size(kProductModes)); ++i)
        if (kProductModes[i].number == number)
            return i;
    return -1;
}

// The row of a mode number; null for a number no row has.
constexpr const ProductMode* productMode(int number)
{
    const int i = productModeIndex(number);
    return i < 0 ? nullptr : &kProductModes[i];
}

constexpr bool isProductMode(int number) { return productModeIndex(number) >= 0; }

// A known mode as it is, any other number as the default mode (the first row).
constexpr const ProductMode& productModeOrDefault(int number)
{
    const int i = productModeIndex(number);
    return kProductModes[i < 0 ? 0 : i];
}

// Whether red and blue strokes apply in a mode (false for an unknown one).
constexpr bool isStrokeMode(int number)
{
    const int i = productModeIndex(number);
    return i >= 0 && kProductModes[i].strokes;
}

// The row whose "useStyle" name is exactly the text (case-sensitive); null
// for any other text.
constexpr const ProductMode* productModeByStyle(std::string_view style)
{
    for (const ProductMode& m : kProductModes)
        if (style == m.style)
            return &m;
    return nullptr;
}

// The rows are numbered from 1 in menu order, so a number is also its
// filter's slot in a per-mode array (slot number - 1).
constexpr bool productModesNumberedInOrder()
{
    for (int i = 0; i < kProductModeCount; ++i)
        if (kProductModes[i].number != i + 1)
            return false;
    return true;
}
static_assert(productModesNumberedInOrder(), "the mode rows are numbered 1, 2, ... in order");

constexpr std::size_t productModeSlot(int number) { return std::size_t(number - 1); }

// The index of the first row of a preset file's option group; -1 for a
// group no row has (by index, for the sanitizer builds, as above).
constexpr int presetGroupModeIndex(int group)
{
    for (int i = 0; i < kProductModeCount; ++i)
        if (kProductModes[i].presetGroup == group)
            return i;
    return -1;
}

// The first row of a preset file's option group; null for a group no row has.
constexpr const ProductMode* presetGroupMode(int group)
{
    const int i = presetGroupModeIndex(group);
    return i < 0 ? nullptr : &kProductModes[i];
}

// Groups are numbered 1, 2, ... without a gap; this is the last.
constexpr int presetGroupCount()
{
    int last = 0;
    for (const ProductMode& m : kProductModes)
        last = m.presetGroup > last ? m.presetGroup : last;
    return last;
}

// Rows of one group write one element with one record's fields.
constexpr bool presetGroupsConsistent()
{
    for (int g = 1; g <= presetGroupCount(); ++g)
        if (presetGroupModeIndex(g) < 0)
            return false;
    for (const ProductMode& m : kProductModes) {
        const ProductMode& first = kProductModes[presetGroupModeIndex(m.presetGroup)];
        if (std::string_view(m.presetOption) != first.presetOption ||
            m.presetFields.size() != first.presetFields.size())
            return false;
        for (std::size_t i = 0; i < m.presetFields.size(); ++i)
            if (m.presetFields[i].code != first.presetFields[i].code ||
                m.presetFields[i].offset != first.presetFields[i].offset)
                return false;
    }
    return true;
}
static_assert(presetGroupsConsistent(), "the rows of a preset group share its element and record");

} // namespace Veltrin

#pragma once
// The product's five modes, one row each, in the order the mode menu shows
// them. Everything that asks which mode it is in is made from these rows:
// the run without the window (glue/CalcRun.cpp), the host's parameter tree
// (glue/HostParamTree.cpp), a run's memory peak (glue/ModePeaks.cpp), the
// record's blocks to and from the window (product/window/parts/ModeParameters.cpp),
// the preset files and dialog (product/presets/), and the product window's
// filters, menu, settings and strokes (product/window/). Adding a mode is a
// row here and its filter.
//
// LUMIDOR_PRODUCT_MODES(MODE) expands each row through MODE; a user defines
// it and ignores the columns it has no use for:
//
// MODE(number, Key, Filter, blocks, style, settings, name, hint, progress,
//      group, strokes, palette, deblur, peak)
//   number    the mode as the host's record, the parameter tree, the preset
//             files and the settings store it: never change one
//   Key       CalcThread::setup<Key> computes the mode over a whole image
//   Filter    its filter class (filters/ui/<Filter>.h); the product window's
//             is Mixmap<Filter> (product/filters/MixmapFilters.h)
//   blocks    its blocks of the host's ParameterRecord (glue/ParameterRecord.h),
//             in parentheses, in the order the filter and the run take them
//   style     its name in the host's parameter tree and in the preset
//             files' "useStyle"
//   settings  the settings group of its filter and of its preset box
//   name, hint  the mode menu's texts (context "PluginUIClass")
//   progress  the status text of its run without the window (context "Lumidor")
//   group     the option group of its presets in a preset file (1 to 4)
//   strokes   1: red and blue strokes limit where the result applies
//   palette   1: the filter brings a tool palette of its own, which the
//             window's brush tools join; 0: the window's tool frame shows
//   deblur    1: the Defocus box pre-blurs what red strokes take, and the
//             window's tools read as the deblur's
//   peak      the memory a run takes at its peak, as a multiple of the host
//             image's bytes (the deblur's neural path adds to it: ModePeaks)
#include <QtGlobal>

#include <cstddef>
#include <string_view>

#define LUMIDOR_PRODUCT_MODES(MODE)                                                                                  \
    MODE(1, Deblur, Lumidor, (lumidor), "Lumidor", "Lumidor", QT_TRANSLATE_NOOP("PluginUIClass", "Lumidor"),         \
         QT_TRANSLATE_NOOP("PluginUIClass", "ModeLumidor_HINT"), QT_TRANSLATE_NOOP("Lumidor", "Lumidor image..."),   \
         1, 1, 1, 1, 4)                                                                                              \
    MODE(2, TiltShift, TiltShift, (tiltShiftLens, tiltShift), "TiltShift", "TiltShift",                              \
         QT_TRANSLATE_NOOP("PluginUIClass", "Tilt Shift"), QT_TRANSLATE_NOOP("PluginUIClass", "ModeTiltShift_HINT"), \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Tilt Shift to image..."), 2, 0, 1, 0, 4)                             \
    MODE(3, Iris, BlurIris, (irisLens, iris), "BlurIris", "BlurIris",                                                \
         QT_TRANSLATE_NOOP("PluginUIClass", "Iris Blur"), QT_TRANSLATE_NOOP("PluginUIClass", "ModeIrisBlur_HINT"),   \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Iris Blur to image..."), 2, 0, 1, 0, 4)                              \
    MODE(4, Motion, BlurMotion, (motion), "BlurMotion", "MixmapBlurMotion",                                          \
         QT_TRANSLATE_NOOP("PluginUIClass", "Motion Blur"),                                                          \
         QT_TRANSLATE_NOOP("PluginUIClass", "ModeMotionBlur_HINT"),                                                  \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Motion Blur to image..."), 3, 1, 0, 0, 4)                            \
    MODE(5, Radial, BlurRadial, (radial), "BlurRadial", "MixmapBlurRadial",                                          \
         QT_TRANSLATE_NOOP("PluginUIClass", "Radial Blur"),                                                          \
         QT_TRANSLATE_NOOP("PluginUIClass", "ModeRadialBlur_HINT"),                                                  \
         QT_TRANSLATE_NOOP("Lumidor", "Applying Radial Blur to image..."), 4, 1, 0, 0, 4)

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
    bool strokes;
    bool palette;
    bool deblur;
    double peak;
};

#define LUMIDOR_PRODUCT_MODE_ROW(number, Key, Filter, blocks, style, settings, name, hint, progress, group, strokes, \
                                 palette, deblur, peak)                                                              \
    ProductMode{number, style, settings, name, hint, progress, group, strokes != 0, palette != 0, deblur != 0, peak},
inline constexpr ProductMode kProductModes[] = {LUMIDOR_PRODUCT_MODES(LUMIDOR_PRODUCT_MODE_ROW)};
#undef LUMIDOR_PRODUCT_MODE_ROW

// Each row's number under its Key, for code that belongs to one mode.
namespace ModeNumber {
#define LUMIDOR_PRODUCT_MODE_NUMBER(number, Key, ...) inline constexpr int Key = number;
LUMIDOR_PRODUCT_MODES(LUMIDOR_PRODUCT_MODE_NUMBER)
#undef LUMIDOR_PRODUCT_MODE_NUMBER
} // namespace ModeNumber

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

} // namespace Veltrin

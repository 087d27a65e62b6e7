#pragma once
// The blend modes, one row each, in the order the mode menu shows them.
// Everything else is made from these rows: the layer combiner's mode table
// (document/blend/LayerCombiner.cpp), the separable modes' channel rules and layer
// kernels (document/blend/SeparableBlendKernels.cpp), the combiner families
// (datastorage/DataProcessing_separable.h), the vector kernel sets
// (BlendKernelSets.h), the ids by key (BlendModeIds.h), and, at configure
// time, the units that instantiate a family or kernel set once per output
// type (cmake/BlendModeUnits.cmake reads the rows). datastorage/README.md tells how to add a mode.
//
// LUMIDOR_BLEND_MODES(MODE, SEPARABLE, FAMILY) expands each row through the
// macro of its kind; a user defines the three and ignores the fields it has
// no use for:
//
// MODE(id, Key, KernelOf, name, hint): a mode with a layer kernel of its own
//   (document/blend/BlendKernels.h), <KernelOf>Kernel; PassThrough's is none, and
//   the height modes composite as Normal.
// SEPARABLE(id, Key, family, Func, Kernels, OnCMYK, LabAb, Whole, name, hint):
//   a mode that composites each colour channel on its own through the
//   combiner family DataProcessing_<family> over the functor
//   Simd::internalFunc<Func> (simd/*Modes.h), and whose layer kernel is
//   Key##Kernel.
//     Kernels: Vector (the vector kernel set Simd::<Func>Fn) or Scalar (the
//       element loop serves every width: Simd::VoidFn).
//     OnCMYK, on a backdrop of inks: Same (the mode as it is), Invert (the
//       mode on the complemented colours), or the Key of the mode whose
//       family serves instead (Multiply's is Screen).
//     LabAb, Lab a and b: AbSum (added around neutral by the plus_ab
//       family) or AbOwn (the mode's own family).
//     Whole: PerChannel, or the whole-pixel walk (Multiply, Screen) that
//       gives the same bits as the family's passes on whole opaque tiles.
// FAMILY(family, Func, Kernels): a combiner family that serves other modes'
//   channels and is no mode of its own.
//
// id and Key are stored in documents: never change one. The name and hint
// are the texts of the mode menu (translation context "Combiners").
//
// Columns: mode id, key, then for SEPARABLE rows: family, functor, kernels,
// on CMYK, Lab a/b, whole pixel; the texts last.
#define LUMIDOR_BLEND_MODES(MODE, SEPARABLE, FAMILY)                                                                 \
    MODE(1, PassThrough, PassThrough, QT_TRANSLATE_NOOP("Combiners", "Pass Through"),                                \
         QT_TRANSLATE_NOOP("Combiners", "PassThrough_HINT"))                                                         \
    MODE(2, Normal, Normal, QT_TRANSLATE_NOOP("Combiners", "Normal"), QT_TRANSLATE_NOOP("Combiners", "Normal_HINT")) \
    MODE(3, Dissolve, Dissolve, QT_TRANSLATE_NOOP("Combiners", "Dissolve"),                                          \
         QT_TRANSLATE_NOOP("Combiners", "Dissolve_HINT"))                                                            \
    SEPARABLE(10, Darken, darken, Darken, Vector, Lighten, AbSum, PerChannel,                                        \
              QT_TRANSLATE_NOOP("Combiners", "Darken"), QT_TRANSLATE_NOOP("Combiners", "Darken_HINT"))               \
    SEPARABLE(11, Multiply, multiply, Multiply, Vector, Screen, AbSum, Multiply,                                     \
              QT_TRANSLATE_NOOP("Combiners", "Multiply"), QT_TRANSLATE_NOOP("Combiners", "Multiply_HINT"))           \
    SEPARABLE(12, ColorBurn, color_burn, ColorBurn, Vector, ColorDodge, AbSum, PerChannel,                           \
              QT_TRANSLATE_NOOP("Combiners", "Color Burn"), QT_TRANSLATE_NOOP("Combiners", "ColorBurn_HINT"))        \
    SEPARABLE(13, LinearBurn, linear_burn, LinearBurn, Scalar, Invert, AbSum, PerChannel,                            \
              QT_TRANSLATE_NOOP("Combiners", "Linear Burn"), QT_TRANSLATE_NOOP("Combiners", "LinearBurn_HINT"))      \
    MODE(14, DarkerColor, DarkerColor, QT_TRANSLATE_NOOP("Combiners", "Darker Color"),                               \
         QT_TRANSLATE_NOOP("Combiners", "DarkerColor_HINT"))                                                         \
    SEPARABLE(20, Lighten, lighten, Lighten, Vector, Darken, AbSum, PerChannel,                                      \
              QT_TRANSLATE_NOOP("Combiners", "Lighten"), QT_TRANSLATE_NOOP("Combiners", "Lighten_HINT"))             \
    SEPARABLE(21, Screen, screen, Screen, Vector, Multiply, AbSum, Screen, QT_TRANSLATE_NOOP("Combiners", "Screen"), \
              QT_TRANSLATE_NOOP("Combiners", "Screen_HINT"))                                                         \
    SEPARABLE(22, ColorDodge, color_dodge, ColorDodge, Vector, ColorBurn, AbSum, PerChannel,                         \
              QT_TRANSLATE_NOOP("Combiners", "Color Dodge"), QT_TRANSLATE_NOOP("Combiners", "ColorDodge_HINT"))      \
    SEPARABLE(23, LinearDodge, plus, Plus, Vector, Invert, AbSum, PerChannel,                                        \
              QT_TRANSLATE_NOOP("Combiners", "Linear Dodge"), QT_TRANSLATE_NOOP("Combiners", "LinearDodge_HINT"))    \
    MODE(24, LighterColor, LighterColor, QT_TRANSLATE_NOOP("Combiners", "Lighter Color"),                            \
         QT_TRANSLATE_NOOP("Combiners", "LighterColor_HINT"))                                                        \
    SEPARABLE(30, Overlay, overlay, Overlay, Vector, Same, AbOwn, PerChannel,                                        \
              QT_TRANSLATE_NOOP("Combiners", "Overlay"), QT_TRANSLATE_NOOP("Combiners", "Overlay_HINT"))             \
    SEPARABLE(31, SoftLight, soft_light, SoftLight, Vector, Same, AbOwn, PerChannel,                                 \
              QT_TRANSLATE_NOOP("Combiners", "Soft Light"), QT_TRANSLATE_NOOP("Combiners", "SoftLight_HINT"))        \
    SEPARABLE(32, HardLight, hard_light, HardLight, Vector, Same, AbOwn, PerChannel,                                 \
              QT_TRANSLATE_NOOP("Combiners", "Hard Light"), QT_TRANSLATE_NOOP("Combiners", "HardLight_HINT"))        \
    SEPARABLE(33, LinearLight, linear_light, LinearLight, Scalar, Same, AbOwn, PerChannel,                           \
              QT_TRANSLATE_NOOP("Combiners", "Linear Light"), QT_TRANSLATE_NOOP("Combiners", "LinearLight_HINT"))    \
    SEPARABLE(34, VividLight, vivid_light, VividLight, Vector, Same, AbOwn, PerChannel,                              \
              QT_TRANSLATE_NOOP("Combiners", "Vivid Light"), QT_TRANSLATE_NOOP("Combiners", "VividLight_HINT"))      \
    SEPARABLE(35, PinLight, pin_light, PinLight, Scalar, Same, AbOwn, PerChannel,                                    \
              QT_TRANSLATE_NOOP("Combiners", "Pin Light"), QT_TRANSLATE_NOOP("Combiners", "PinLight_HINT"))          \
    SEPARABLE(36, HardMix, hard_mix, HardMix, Scalar, Same, AbOwn, PerChannel,                                       \
              QT_TRANSLATE_NOOP("Combiners", "Hard Mix"), QT_TRANSLATE_NOOP("Combiners", "HardMix_HINT"))            \
    SEPARABLE(40, Difference, difference, Difference, Vector, Invert, AbOwn, PerChannel,                             \
              QT_TRANSLATE_NOOP("Combiners", "Difference"), QT_TRANSLATE_NOOP("Combiners", "Difference_HINT"))       \
    SEPARABLE(41, Exclusion, exclusion, Exclusion, Vector, Invert, AbOwn, PerChannel,                                \
              QT_TRANSLATE_NOOP("Combiners", "Exclusion"), QT_TRANSLATE_NOOP("Combiners", "Exclusion_HINT"))         \
    SEPARABLE(42, Subtract, subtract, Subtract, Vector, Invert, AbOwn, PerChannel,                                   \
              QT_TRANSLATE_NOOP("Combiners", "Subtract"), QT_TRANSLATE_NOOP("Combiners", "Subtract_HINT"))           \
    SEPARABLE(43, Divide, divide, Divide, Vector, Invert, AbOwn, PerChannel,                                         \
              QT_TRANSLATE_NOOP("Combiners", "Divide"), QT_TRANSLATE_NOOP("Combiners", "Divide_HINT"))               \
    MODE(51, Hue, Hue, QT_TRANSLATE_NOOP("Combiners", "Hue"), QT_TRANSLATE_NOOP("Combiners", "Hue_HINT"))            \
    MODE(52, Saturation, Saturation, QT_TRANSLATE_NOOP("Combiners", "Saturation"),                                   \
         QT_TRANSLATE_NOOP("Combiners", "Saturation_HINT"))                                                          \
    MODE(53, Color, Color, QT_TRANSLATE_NOOP("Combiners", "Color"), QT_TRANSLATE_NOOP("Combiners", "Color_HINT"))    \
    MODE(54, Luminosity, Luminosity, QT_TRANSLATE_NOOP("Combiners", "Luminosity"),                                   \
         QT_TRANSLATE_NOOP("Combiners", "Luminosity_HINT"))                                                          \
    MODE(61, LinearHeight, Normal, QT_TRANSLATE_NOOP("Combiners", "Linear Height"),                                  \
         QT_TRANSLATE_NOOP("Combiners", "LinearHeight_HINT"))                                                        \
    MODE(62, Height, Normal, QT_TRANSLATE_NOOP("Combiners", "Height"),                                               \
         QT_TRANSLATE_NOOP("Combiners", "Height_HINT"))                                                              \
    FAMILY(plus_ab, PlusAb, Scalar)

// The kernel set of a row's Kernels column.
#define LUMIDOR_BLEND_KERNELS_Vector(Func) Simd::Func##Fn
#define LUMIDOR_BLEND_KERNELS_Scalar(Func) Simd::VoidFn
#define LUMIDOR_BLEND_KERNELS(Kernels, Func) LUMIDOR_BLEND_KERNELS_##Kernels(Func)
// x where the row has vector kernels, nothing otherwise.
#define LUMIDOR_IF_VECTOR_Vector(...) __VA_ARGS__
#define LUMIDOR_IF_VECTOR_Scalar(...)
#define LUMIDOR_IF_VECTOR(Kernels, ...) LUMIDOR_IF_VECTOR_##Kernels(__VA_ARGS__)
// Ignores a row.
#define LUMIDOR_BLEND_ROW_NONE(...)

#pragma once
// The host texts of the lens-blur modes, as the host's parameter tree keeps
// them. The lens text is "<LensBlur>" and the eleven lens integers, each
// followed by ";", then "<LensBlur/>"; a mode's group text is the lens text
// and the markup's numbers between "<Tag>" and "<Tag/>" the same way. The
// older form has no tags: the first seven lens integers and then the
// markup's numbers, all separated by ";".
//
// Reading a group text: without both markup tags in order it is the older
// form, read only when it has exactly seven plus the markup's count of parts
// (up to the first that is no number, which gives 0) and otherwise changing
// nothing but the markup, which is reset. With them, the lens comes from the
// text as lensFromText reads it and the markup from between its tags,
// fields without a part keeping their defaults and a part that is no number
// giving 0. Both blocks come out sanitized.
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/TiltShiftHelper.h"

#include <string>
#include <string_view>

namespace Veltrin::Filters {

// "<LensBlur>15;0;0;0;0;0;0;0;0;210;255;<LensBlur/>" for the defaults.
std::string lensText(const LensBlurParams& lens);
// The tagged form, or the older one of exactly seven parts (read up to the
// first that is no number, which gives 0); the result is sanitized.
LensBlurParams lensFromText(std::string_view text);

// The markup values in the fewest digits that read back as the same double,
// with a point whatever the locale: a repeat of the filter from the host's
// tree gives the pixels of the run it describes.
std::string tiltShiftText(const LensBlurParams& lens, const TiltShiftMarkup& markup);
std::string irisText(const LensBlurParams& lens, const IrisMarkup& markup);
void readTiltShiftText(std::string_view text, LensBlurParams& lens, TiltShiftMarkup& markup);
void readIrisText(std::string_view text, LensBlurParams& lens, IrisMarkup& markup);

// A lens mode's group text by its markup, for code that serves every such
// mode alike (the host's parameter tree).
inline std::string lensGroupText(const LensBlurParams& lens, const TiltShiftMarkup& m)
{
    return tiltShiftText(lens, m);
}
inline std::string lensGroupText(const LensBlurParams& lens, const IrisMarkup& m) { return irisText(lens, m); }
inline void readLensGroupText(std::string_view text, LensBlurParams& lens, TiltShiftMarkup& m)
{
    readTiltShiftText(text, lens, m);
}
inline void readLensGroupText(std::string_view text, LensBlurParams& lens, IrisMarkup& m)
{
    readIrisText(text, lens, m);
}

} // namespace Veltrin::Filters

#pragma once
// The host text of a lens-blur mode: the lens parameters followed by the
// markup's numbers between "<Tag>" and "<Tag/>". The older form is seven
// integers of the lens parameters and then the markup numbers, all separated
// by ";". Numbers that are not finite keep the markup's defaults.
#include "filters/lens/LensBlurParams.h"

#include <QString>
#include <functional>

namespace Veltrin::Filters {

QString lensMarkupToText(const LensBlurParams& params, const QString& tag, int fieldCount,
                         const std::function<double(int)>& field);

// Leaves params and the markup untouched where the text says nothing; the
// caller starts from defaults and sanitizes the markup afterwards.
void lensMarkupFromText(const QString& text, const QString& tag, int fieldCount, LensBlurParams& params,
                        const std::function<void(int, double)>& setField);

} // namespace Veltrin::Filters

#pragma once
// Root of the theme family: a QCommonStyle that tells its generation.
#include <QCommonStyle>

namespace Veltrin::Style {

class BaseStyle : public QCommonStyle {
public:
    // 0 for the classic themes, 1 for the Modern ones.
    virtual int styleGeneration() const = 0;
};

} // namespace Veltrin::Style

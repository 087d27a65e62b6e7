#pragma once
// A tool-button style that draws only the icon, the text and the menu arrow:
// no panel, no frame.
#include <QCommonStyle>

class VeltrinToolButtonStyle : public QCommonStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

#pragma once
// Fill and stroke settings of shapes and text-on-path layers, as the fill and
// stroke panels edit them and the shapes renderer reads them.
#include "cmm/ColorExchange.h"
#include "document/vector/Gradient.h"

#include <cstdint>
#include <vector>

namespace Veltrin::Document {

struct GradientFillParams {
    int32_t type = GradientLinear;
    int32_t opacity = 100; // percent, for solid and gradient fills alike
    int32_t reserved = 2;  // carried along, read by no rendering step
    bool reverse = false;
    bool dither = true;
    double offsetX = 0; // centre offset, fraction of the spanned width
    double offsetY = 0; // and height
    double angle = 0;   // degrees
    double scale = 1.0; // length factor

    // Offsets within 1e-6, angle and scale exactly, the integers and flags equal.
    friend bool operator==(const GradientFillParams& a, const GradientFillParams& b);
};

struct ShapeFill {
    enum Mode : int32_t { None = 0, Solid = 1, GradientFill = 2 };

    ShapeFill();

    int32_t mode = Solid;
    DataStorage::ColorExchange color;
    Gradient gradient;
    GradientFillParams params;
    bool alignWithLayer = true; // span the painted shape (else the document)

    friend bool operator==(const ShapeFill& a, const ShapeFill& b);
};

struct ShapeStroke {
    ShapeStroke();

    int32_t mode = 0;               // 0 none, 1 solid
    int32_t penStyle = 1;           // Qt::PenStyle; 6 takes dashPattern
    std::vector<float> dashPattern; // in pen widths
    int32_t reserved = 0;           // carried along, read by no rendering step
    int32_t capStyle = 0x00;        // Qt::PenCapStyle
    int32_t joinStyle = 0x00;       // Qt::PenJoinStyle
    int32_t width = 1;              // pixels (drawn at least 1 wide)
    DataStorage::ColorExchange color;
    int32_t opacity = 100; // percent

    friend bool operator==(const ShapeStroke& a, const ShapeStroke& b);
};

// Pixels the stroke may add around the paths: 0 without a stroke or with a
// width below 1; otherwise at least 1, width times the pen's miter limit (2)
// for miter joins and half the width for the other joins.
float StrokeMargin(const ShapeStroke& stroke);

} // namespace Veltrin::Document

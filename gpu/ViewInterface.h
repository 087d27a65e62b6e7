#pragma once
// The interface of an image view, written once. The signals: the GPU
// viewport emits them, the split-view model and the image window relay them.
// The view operations, in image coordinates: the split-view model carries
// them out on the viewport it addresses, the image window forwards them to
// it. Each class lists them in its own signals or public slots section
// through these lists (moc expands them as the compiler does).
#include "datastorage/Geometry.h"

// X(name, parameters): one signal.
#define LUMIDOR_VIEW_SIGNALS(X)                                                                                      \
    X(SetBaseImage, ())                                                                                              \
    X(ImageZoomed, (double imageZoom))                                                                               \
    X(ViewportMoved, (Veltrin::DPoint imagePivot))                                                                   \
    X(ViewportSized, (Veltrin::ISize viewportSize))                                                                  \
    X(EffectSchemeChanged, (int effect))

// X(name, parameters with their defaults, parameters, arguments): one
// operation. Each one with a default for its last argument also exists
// without it.
#define LUMIDOR_VIEW_OPERATIONS(X)                                                                                   \
    X(Reset, (), (), ())                                                                                             \
    X(FitRect2Viewport, (const Veltrin::IRect& imageRect, bool testZoomRange = true),                                \
      (const Veltrin::IRect& imageRect, bool testZoomRange), (imageRect, testZoomRange))                             \
    X(Fit2Viewport, (bool testZoomRange = false), (bool testZoomRange), (testZoomRange))                             \
    X(FitWidth2Viewport, (bool testZoomRange = false), (bool testZoomRange), (testZoomRange))                        \
    X(FitHeight2Viewport, (bool testZoomRange = false), (bool testZoomRange), (testZoomRange))                       \
    X(FitFilled2Viewport, (bool testZoomRange = false), (bool testZoomRange), (testZoomRange))                       \
    X(SetImagePivot, (const Veltrin::DPoint& imagePivot, bool testPivotChange = true),                               \
      (const Veltrin::DPoint& imagePivot, bool testPivotChange), (imagePivot, testPivotChange))                      \
    X(SetImageZoom, (double imageZoom, bool testZoomRange = true), (double imageZoom, bool testZoomRange),           \
      (imageZoom, testZoomRange))                                                                                    \
    X(SetImagePivotZoom, (const Veltrin::DPoint& imagePivot, double imageZoom, bool testZoomRange = true),           \
      (const Veltrin::DPoint& imagePivot, double imageZoom, bool testZoomRange),                                     \
      (imagePivot, imageZoom, testZoomRange))                                                                        \
    X(SetImageScale, (const Veltrin::DPoint& imageScale, bool testZoomRange = true),                                 \
      (const Veltrin::DPoint& imageScale, bool testZoomRange), (imageScale, testZoomRange))                          \
    X(SetImagePivotScale,                                                                                            \
      (const Veltrin::DPoint& imagePivot, const Veltrin::DPoint& imageScale, bool testZoomRange = true),             \
      (const Veltrin::DPoint& imagePivot, const Veltrin::DPoint& imageScale, bool testZoomRange),                    \
      (imagePivot, imageScale, testZoomRange))

// The declarations of a class that has them.
#define LUMIDOR_VIEW_SIGNAL(name, parameters) void name parameters;
#define LUMIDOR_VIEW_OPERATION(name, declared, parameters, arguments) void name declared;

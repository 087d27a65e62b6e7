#pragma once
// What the scene graph reads of the viewport it renders for: the zoom, to
// pick a pyramid level, and the image rectangle shown, to render it first.
// The workspace's viewport is one.
#include "datastorage/DataPyramid.h"
#include "datastorage/Geometry.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::Document {

class SceneViewport {
public:
    virtual double GetZoom() const = 0;
    // The image rectangle shown (in the source's pixels when given), limited
    // to the image with clip.
    virtual DRect VisibleImageRect(const DataStorage::DataPyramid* source, bool clip) = 0;

protected:
    ~SceneViewport() = default;
};

} // namespace Veltrin::Document

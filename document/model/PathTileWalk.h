#pragma once
// The tiled raster walk that path renderers share: a plane sized in whole
// tiles that is kept while the shape shrinks only a little, and the needed
// area painted with QPainter tile by tile through a scratch image.
#include "datastorage/Geometry.h"
#include "datastorage/Region.h"
#include "kernel/Matrix3x3.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace Veltrin::Document {

// The raster size for a need of `need` pixels when `have` is the current
// size: have is kept while it exceeds need on both sides by less than an
// area ratio of 1.6; either way both sides go up to multiples of 64.
ISize KeptRasterSize(ISize need, ISize have);

struct PathTileWalk {
    QImage* image = nullptr;     // the thread's scratch image
    QPainter* painter = nullptr; // active on image, with the caller's pens
    IRect area;                  // raster pixels to paint
    Matrix3x3 toRaster;          // path coordinates -> raster pixels
    Matrix3x3 fromRaster;
    const QPainterPath* path = nullptr;
    // Tiles the path's fill does not reach are cleared instead of painted
    // (only for renderers that fill and never stroke).
    bool skipMissedFill = false;
    // Whether each tile's image area is cleared before paint (a painter
    // that writes every pixel itself needs no clearing).
    bool clearTiles = true;
};

// Walks the area in tiles of the image's size, row by row. A tile that no
// part of the path can reach joins missed; otherwise the painter is set to
// draw path coordinates into the image's top-left (clipped to the tile's
// preimage), that image area is cleared (with clearTiles) and paint(tile)
// draws and stores it. Returns the painted tiles.
IRegion WalkPathTiles(const PathTileWalk& walk, const std::function<void(const IRect&)>& paint, IRegion& missed);

} // namespace Veltrin::Document

#pragma once
// The colour model codes of documents and planes, and their colour channels.
#include "datastorage/ChannelTypes.h"
#include "datastorage/PixelPlane.h"

namespace Veltrin::Document {

// 1 Gray, 2 RGB, 3 CMYK, 4 Lab, 5 Indexed, 0 other.
int colourModelOf(const DataStorage::PixelPlane& plane);
int colourModelOfSet(DataStorage::ChannelSet set);
DataStorage::ChannelSet colourSetOfModel(int model);

} // namespace Veltrin::Document

#pragma once
// The exchange of image rectangles with the master around a selector call.
namespace Veltrin::Glue {

// Before Continue: fetch the input, output and mask rectangles the filter asked for.
bool syncRectsLoad();
// After Start and Continue: send the pending output rectangle.
bool saveOutRectData(bool final);

}  // namespace Veltrin::Glue

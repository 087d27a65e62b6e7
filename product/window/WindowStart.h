#pragma once
// Makes the product window what Start with the window opens.
namespace Veltrin {

void installProductWindow();

} // namespace Veltrin

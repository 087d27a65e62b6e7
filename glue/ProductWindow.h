#pragma once
// What Start with the window needs of the product window. The window lives
// in a widget library above the glue; the program that links it installs its
// factory, and a build without one answers Start with the window as
// cancelled.
#include <cstdint>
#include <memory>
#include <string>

#include "glue/ParameterRecord.h"

namespace Veltrin::Glue {

class ProductWindow {
public:
    virtual ~ProductWindow() = default;
    virtual void show() = 0;
    // The record's blocks of a mode (1 to 5) become the window's mode and
    // its filter's parameters, before the event loop runs.
    virtual void setParams(int mode, const ParameterRecord& record) = 0;
    // The window's current mode and its blocks, after a successful OK.
    virtual int mode() const = 0;
    virtual void getParams(int mode, ParameterRecord& record) const = 0;
    // Non-empty when the window ended the event loop on a failure (the host
    // image could not be read: "getFromHost").
    virtual std::string failure() const = 0;
};

// result: the host call's result, -128 until a write-back succeeds.
using ProductWindowFactory = std::unique_ptr<ProductWindow> (*)(std::int16_t* result);
void setProductWindowFactory(ProductWindowFactory factory);
ProductWindowFactory productWindowFactory();

} // namespace Veltrin::Glue

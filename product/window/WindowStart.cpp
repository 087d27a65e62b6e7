/*
 * Connects the product window to the glue layer: installing registers a factory function, and each
 * window that factory makes owns one PluginUI by value and forwards its calls to it.
 */
#include "product/window/WindowStart.h"

#include "glue/HostImageAdapter.h"
#include "glue/ProductWindow.h"
#include "product/window/PluginUI.h"

namespace Veltrin {
namespace {

class Window final : public Glue::ProductWindow {
public:
    explicit Window(std::int16_t* result) : ui_(nullptr, Glue::currentFilterRecord(), result) {}
    void show() override { ui_.show(); }
    void setParams(int mode, const Glue::ParameterRecord& record) override { ui_.setParams(mode, record); }
    int mode() const override { return ui_.currentMode(); }
    void getParams(int mode, Glue::ParameterRecord& record) const override { ui_.getParams(mode, record); }
    std::string failure() const override { return ui_.failureText(); }

private:
    PluginUI ui_;
};

std::unique_ptr<Glue::ProductWindow> makeWindow(std::int16_t* result) { return std::make_unique<Window>(result); }

} // namespace

// Hands over only the function's address, so this call itself builds no window.
void installProductWindow() { Glue::setProductWindowFactory(&makeWindow); }

} // namespace Veltrin

#include "document/base/PropertyPanels.h"

#include <map>
#include <mutex>

namespace Veltrin::Document {

namespace {

struct PanelMakers {
    std::mutex mutex;
    std::map<int, PropertyPanelMaker> byKind;
};

// Made on first use: panels register from their units' static initialisers,
// in whatever order the program's units start.
PanelMakers& panelMakers()
{
    static PanelMakers makers;
    return makers;
}

} // namespace

bool RegisterPropertyPanel(int kind, PropertyPanelMaker maker)
{
    PanelMakers& makers = panelMakers();
    std::lock_guard<std::mutex> lock(makers.mutex);
    makers.byKind[kind] = maker;
    return true;
}

BaseAutomationUI* MakePropertyPanel(int kind, Scriptable& object, Layer* layer)
{
    PropertyPanelMaker maker = nullptr;
    {
        PanelMakers& makers = panelMakers();
        std::lock_guard<std::mutex> lock(makers.mutex);
        const auto it = makers.byKind.find(kind);
        if (it != makers.byKind.end())
            maker = it->second;
    }
    return maker ? maker(object, layer) : nullptr;
}

} // namespace Veltrin::Document

#pragma once
// The property panels of document objects are widgets, made in the widget
// library over the document (document/ui): each panel registers its maker
// here under the kind of object it edits, and an object's CreatePropertyUI
// asks here. A kind without a registered maker has no panel.
namespace Veltrin::Document {

class BaseAutomationUI;
class Layer;
class Scriptable;

// The kinds: the layer kinds (Layer::Kind), and the blend panel of a layer's
// combiner.
inline constexpr int kCombinerPanelKind = -1;

// Makes the panel of the object (of the registered kind) for the layer whose
// properties it edits; the caller owns it.
using PropertyPanelMaker = BaseAutomationUI* (*)(Scriptable& object, Layer* layer);

// Returns true, so that a panel's unit can register at start-up.
bool RegisterPropertyPanel(int kind, PropertyPanelMaker maker);
// The panel of the kind's maker; null when none is registered.
BaseAutomationUI* MakePropertyPanel(int kind, Scriptable& object, Layer* layer);

} // namespace Veltrin::Document

/*
 * Keeps a filter's tools and their actions in one ordered list that serves the palette, the check
 * marks, the texts and the lookup from action to tool. The filter adds its own tools first;
 * AddHandZoomTools then appends the shared pair and translates the whole list with the filter's
 * context. MakePalette comes after both, as it takes the actions listed so far and puts the
 * double-click handler on the hand and zoom buttons. The handler acts on the window given by
 * SetWindow and ignores events without one.
 */
#include "filters/ui/FilterToolSet.h"

#include "dataview/ImageWindow.h"
#include "gui/ToolPalette.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QToolButton>

namespace Veltrin::Document::Filters {

namespace {

// Raw keys, marked for extraction and looked up at run time by translate(). The contexts here have
// to match the shared ones named there, or the key itself is shown.
inline constexpr const char* kHandText = QT_TRANSLATE_NOOP("UndoRedo", "Hand Tool");
inline constexpr const char* kZoomText = QT_TRANSLATE_NOOP("UndoRedo", "Zoom Tool");
inline constexpr const char* kHandHint = QT_TRANSLATE_NOOP("DocumentTools", "HandTool_HINT");
inline constexpr const char* kZoomHint = QT_TRANSLATE_NOOP("DocumentTools", "ZoomTool_HINT");

} // namespace

// Window and buttons are QPointers, so one destroyed elsewhere reads as null and matches nothing.
bool HandZoomDblClickHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (!window || !window->IsViewportReady() || event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (watched == handButton.data()) {
        window->Fit2Viewport(true);
        return true;
    }
    if (watched == zoomButton.data()) {
        window->Reset();
        return true;
    }
    return false;
}

FilterToolSet::FilterToolSet() = default;
FilterToolSet::~FilterToolSet() = default;

void FilterToolSet::AddTool(DataView::AbstractTool* tool, QAction* action, const char* textKey, const char* hintKey,
                            int id)
{
    entries_.push_back({tool, action, textKey, hintKey, true, id});
    action->setCheckable(true);
    action->setData(id);
    translate(entries_.back());
}

void FilterToolSet::AddHandZoomTools(int handId, int zoomId, const char* context, QObject* actionParent)
{
    context_ = context ? context : "";
    if (!entries_.empty()) {
        auto* separator = new QAction(actionParent);
        separator->setSeparator(true);
        entries_.push_back({nullptr, separator, nullptr, nullptr, true, 0});
    }
    auto* hand = new QAction(actionParent);
    hand->setProperty("veltrinIcon", QStringLiteral("tools/hand"));
    entries_.push_back({&hand_, hand, kHandText, kHandHint, false, handId});
    // An index, unlike a pointer into the vector, survives its growth. With two own tools the
    // separator is entry 2, hand 3 and zoom 4; with none, hand is 0 and zoom 1.
    handIndex_ = int(entries_.size()) - 1;
    auto* zoom = new QAction(actionParent);
    zoom->setProperty("veltrinIcon", QStringLiteral("tools/zoom"));
    entries_.push_back({&zoom_, zoom, kZoomText, kZoomHint, false, zoomId});
    zoomIndex_ = int(entries_.size()) - 1;
    // Covers the whole list, since own tools added earlier were translated before context_ was
    // set.
    for (int i = zoomIndex_; i >= 0; --i) {
        FilterToolEntry& e = entries_[std::size_t(i)];
        if (e.action->isSeparator())
            continue;
        e.action->setCheckable(true);
        e.action->setData(e.id);
        translate(e);
    }
}

void FilterToolSet::translate(FilterToolEntry& e) const
{
    if (!e.textKey)
        return;
    const char* own = context_.empty() ? "DocumentFilters" : context_.c_str();
    e.action->setText(QCoreApplication::translate(e.ownContext ? own : "UndoRedo", e.textKey));
    if (e.hintKey)
        e.action->setStatusTip(QCoreApplication::translate(e.ownContext ? own : "DocumentTools", e.hintKey));
}

void FilterToolSet::RetranslateTools()
{
    for (FilterToolEntry& e : entries_)
        translate(e);
}

void FilterToolSet::SetCheckedTool(int id)
{
    for (FilterToolEntry& e : entries_) {
        if (!e.action || e.action->isSeparator())
            continue;
        // The earlier blocking state is put back afterwards, so an action already blocked stays
        // blocked. An id that no entry has leaves the actions unchecked.
        const bool blocked = e.action->blockSignals(true);
        e.action->setChecked(e.id == id);
        e.action->blockSignals(blocked);
    }
}

GUI::ToolPalette* FilterToolSet::MakePalette(const char* name)
{
    auto* palette = new GUI::ToolPalette(name);
    for (FilterToolEntry& e : entries_)
        palette->addAction(e.action);
    // The handler serves one palette at a time: it leaves the buttons of the former one, if they
    // still exist, before it looks for the new ones.
    if (handler_.handButton)
        handler_.handButton->removeEventFilter(&handler_);
    if (handler_.zoomButton)
        handler_.zoomButton->removeEventFilter(&handler_);
    handler_.handButton = nullptr;
    handler_.zoomButton = nullptr;
    for (QToolButton* button : palette->findChildren<QToolButton*>()) {
        if (handIndex_ >= 0 && button->defaultAction() == entries_[std::size_t(handIndex_)].action)
            handler_.handButton = button;
        else if (zoomIndex_ >= 0 && button->defaultAction() == entries_[std::size_t(zoomIndex_)].action)
            handler_.zoomButton = button;
    }
    if (handler_.handButton)
        handler_.handButton->installEventFilter(&handler_);
    if (handler_.zoomButton)
        handler_.zoomButton->installEventFilter(&handler_);
    return palette;
}

// A separator is listed without a tool, so it gives null just like an unknown action.
DataView::AbstractTool* FilterToolSet::FindTool(const QAction* action) const
{
    for (const FilterToolEntry& e : entries_)
        if (e.action == action)
            return e.tool;
    return nullptr;
}

} // namespace Veltrin::Document::Filters

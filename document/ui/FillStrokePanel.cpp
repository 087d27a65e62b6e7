/*
 * Runs a two-tab form over one open workspace transaction. Both tabs edit work records held by the
 * panel, their update signals lead to the subclass's ApplyEdit, and accept ends the transaction by
 * commit or rollback. The flag editing_ is set once the transaction is open and the layer has been
 * taken; it gates applying, accepting and the rollback on destruction. start has to come first,
 * because it sets the workspace and builds the form.
 */
#include "document/ui/FillStrokePanel.h"

#include "document/workspace/WorkSpace.h"
#include "document/ui/Retranslation.h"
#include "document/ui/ShapesFillUI.h"
#include "document/ui/ShapesStrokeUI.h"
#include "style/StyleIcons.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace Veltrin::Document {

namespace {

QWidget* tabPage(QTabWidget* tabs, const char* name, const char* layoutName, QWidget* content)
{
    auto* page = new QWidget();
    page->setObjectName(QLatin1String(name));
    page->setMinimumWidth(235);
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 5);
    layout->addWidget(content);
    tabs->addTab(page, QString());
    return page;
}

} // namespace

// The tabs are given the addresses of the work records, which hold defaults until OpenEdit loads
// them. That is why Init is left to InitUI and not called here.
FillStrokePanel::FillStrokePanel(uint32_t layerId)
    : BaseAutomationUI(nullptr), layerId_(layerId), fillUI_(new ShapesFillUI(&workFill_)),
      strokeUI_(new ShapesStrokeUI(&workStroke_))
{
    setObjectName(QStringLiteral("ShapesFS_UIClass"));
    ConnectLanguageChanged(this, SLOT(Retranslate()));
}

FillStrokePanel::~FillStrokePanel()
{
    // An edit nobody accepted is dropped, so that the workspace is not left
    // with its transaction open.
    if (editing_ && alive_)
        alive_->RollbackTransaction();
    // The tabs edit the work records of this object: they go first.
    delete strokeUI_;
    // Deleting a child widget takes it off its page, so the page does not delete it again. After a
    // failed start the tabs were never put on a page, and this is their only release.
    delete fillUI_;
}

void FillStrokePanel::start(WorkSpace* workspace)
{
    workspace_ = workspace;
    alive_ = workspace;
    const bool present = workspace && workspace->Document() && workspace->Document()->FindLayer(layerId_);
    if (!present || !workspace->BeginTransaction(
                        QCoreApplication::translate("ShapesFS_UIClass", "Shapes Layer Property"), QString(), 18)) {
        setEnabled(false);
        return;
    }
    if (!OpenEdit()) {
        // The transaction is open but editing_ is still false, so neither accept nor the
        // destructor would close it.
        workspace->RollbackTransaction();
        setEnabled(false);
        return;
    }
    editing_ = true;
    InitUI();
    // Connected after InitUI, so an update signalled while the tabs initialise does not reach
    // ApplyEdit.
    connect(fillUI_, &ShapesFillUI::DefferedUpdate, this, &FillStrokePanel::OnLayerInvalidateFS);
    connect(strokeUI_, &ShapesStrokeUI::DefferedUpdate, this, &FillStrokePanel::OnLayerInvalidateFS);
}

void FillStrokePanel::InitUI()
{
    resize(235, 335);
    setMinimumWidth(235);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 5);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tblMode"));
    tabs_->setMinimumWidth(235);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setUsesScrollButtons(false);
    tabs_->setProperty("offsetLeftTabBorder", true);
    tabs_->setProperty("AllTabs", true);
    outer->addWidget(tabs_);
    fillUI_->Init();
    fillPage_ = tabPage(tabs_, "Fill", "mainLayout1", fillUI_);
    strokeUI_->Init();
    strokePage_ = tabPage(tabs_, "Stroke", "mainLayout2", strokeUI_);
    tabs_->setTabShape(QTabWidget::Rounded);
    tabs_->setCurrentIndex(0);
    Style::setButtonShape(tabs_, "BorderNone");
    Retranslate();
}

void FillStrokePanel::Retranslate()
{
    // The language signal is connected in the constructor, so this can run before InitUI has made
    // the tabs.
    if (!tabs_)
        return;
    tabs_->setTabText(tabs_->indexOf(fillPage_), QCoreApplication::translate("ShapesFS_UIClass", "Fill"));
    tabs_->setTabText(tabs_->indexOf(strokePage_), QCoreApplication::translate("ShapesFS_UIClass", "Stroke"));
}

void FillStrokePanel::OnLayerInvalidateFS()
{
    if (editing_)
        ApplyEdit();
}

IRegion FillStrokePanel::Placed(const IRegion& r, DPoint position)
{
    // floor keeps the direction for negative positions: -0.5 gives -1, where a plain cast would
    // give 0.
    const int dx = int(std::floor(position.x)), dy = int(std::floor(position.y));
    if (dx == 0 && dy == 0)
        return r;
    IRegion out;
    for (const IRect& rect : r.rects())
        out.add({rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
    return out;
}

void FillStrokePanel::InvalidateEdit(IRegion area, const IRegion& painted)
{
    if (!painted.isEmpty()) {
        if (area.isEmpty())
            area = painted;
        else
            for (const IRect& r : painted.rects())
                area.add(r);
    }
    // With nothing painted, the old area alone is passed on, so the place of a removed fill or
    // stroke is still redrawn.
    workspace_->InvalidateLayerRects(int(layerId_), area, true);
    workspace_->EmitChanges(0x40);
}

void FillStrokePanel::accept(bool ok)
{
    if (!editing_)
        return;
    // Cleared before the transaction ends, so a second accept returns at once and the destructor
    // does not roll back again.
    editing_ = false;
    // Both records must equal their tab's Backup for an accepted edit to be rolled back; a
    // difference in one of them is enough to commit.
    if (ok && !(fillUI_->Backup() == HeldFill() && strokeUI_->Backup() == HeldStroke()))
        workspace_->CommitTransaction();
    else
        workspace_->RollbackTransaction();
}

} // namespace Veltrin::Document

/*
 * Assembles the main window: it restores the saved layout, builds the mode filters, tools, actions
 * and load thread, and ties the controller's signals to the widgets. The application's settings
 * are the state kept between windows: the constructor reads geometry, mode, top bar and filter
 * values, and the destructor writes them back under the same keys. Texts and theme colours each
 * have one function that the constructor runs once and that later changes run again. Teardown ends
 * the load thread first, then saves, then unlinks the workspace from its filter and views.
 */
#include "product/window/PluginUI.h"

#include "dataview/Guidelines.h"
#include "dataview/RulerScale.h"
#include "filters/ui/Lumidor.h"
#include "document/ui/EvalProgressBar.h"
#include "gpu/FastViewport.h"
#include "gui/ColorDialog.h"
#include "gui/CommonTexts.h"
#include "gui/PopupDialog.h"
#include "dataview/SplitPanel.h"
#include "gui/NewsFeed.h"
#include "gui/NewsWidgets.h"
#include "gui/PanelWheel.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"
#include "nn/AcceleratorName.h"
#include "nn/ManagerCore.h"
#include "nn/ModelFiles.h"
#include "product/commands/ShortcutRegistry.h"
#include "product/window/HostLoadThread.h"
#include "product/window/parts/ContextPanel.h"
#include "product/window/parts/OptionsUI.h"
#include "style/ExtendedPalette.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"
#include "style/WidgetScaling.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Veltrin;
namespace D = Veltrin::Document;

namespace {

// Throws instead of returning an empty group. The constructor needs the settings already in its
// initialiser list, so it fails as a whole without the application object; the destructor calls
// this inside its try block.
SettingsGroupRW rootSettings()
{
    auto* app = VeltrinApplication::instance();
    if (!app)
        throw std::logic_error("PluginUI needs the application object");
    return app->settings(QString());
}

} // namespace

PluginUI::PluginUI(QWidget* parent, void* record, std::int16_t* result)
    : QMainWindow(parent), filters(), workSpace(3, true), dataUtils(rootSettings()), hostRecord(record),
      hostResult(result), controller(workSpace, dataUtils, result), actions(this)
{
    qWarning("PU.1\n");
    GUI::ColorDialog::installColorRequestHandler();
    const SettingsGroupRW settings = rootSettings();

    setupUi(this);
    // The network is loaded by the deblur filter when its neural path is on.
    qWarning("PU.1j\n");
    qWarning("PU.2\n");

    // Without a stored value geometryRestored keeps its earlier state; restoreGeometry itself
    // returns false for bytes it cannot read.
    if (settings.contains(QStringLiteral("geometry")))
        geometryRestored = restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    const QString hints = settings.value(QStringLiteral("showHints"), QStringLiteral("right")).toString();
    // 0 is the right pane, 1 the left, and any other text gives 2, which hides both panes with
    // their lines. showOption uses the same numbers.
    hintsPosition = hints == QLatin1String("right") ? 0 : hints == QLatin1String("left") ? 1 : 2;
    PLtextInfo->setVisible(hintsPosition == 0);
    line_3->setVisible(hintsPosition == 0);
    PLtextInfo_2->setVisible(hintsPosition == 1);
    line_4->setVisible(hintsPosition == 1);

    Style::setButtonShape(serviceTopPanel, "TopBar");
    QApplication::style()->polish(serviceTopPanel);
    // A locked bar is forced open: with LockPanel true and isExpanded false, setExpanded still
    // gets true. The button is hidden then, so a bar left collapsed would give the user nothing to
    // open it with.
    const bool lock = settings.value(QStringLiteral("Topbar/LockPanel"), true).toBool();
    const bool expanded = settings.value(QStringLiteral("Topbar/isExpanded"), true).toBool();
    topRollup->setExpandDirection(GUI::RollupBar::Top);
    topRollup->setButtons(btnTopbarMini, btnTopbarMaxi);
    topRollup->setWidget(serviceTopPanel);
    topRollup->setButtonVisible(!lock);
    topRollup->setExpanded(lock || expanded);
    if (Style::isModernStyle())
        scrollLayout->setContentsMargins(0, 2, 0, 0);

    workSpace.EnableThumbnails(false);
    for (QFrame* f : {line_2, line_3, line_4, line_5, lineMiddle, lineMiddle_2, lineSplit, topLine})
        Style::makeSeparatorLine(f, false);
    boxNavigator->setContentWidget(mainNavigator, false);
    boxNavigator->body()->setContentsMargins(2, 5, 3, 3);
    boxNavigator->setText(QCoreApplication::translate("Veltrin::DataView::Navigator", "Navigator"));
    boxNavigator->doExpand(settings.value(QStringLiteral("boxNavgExpanded"), true).toBool(), false);
    if (Style::isModernStyle())
        boxNavigator->addContentsMargins(0, 0, 0, 2);
    qWarning("PU.3\n");

    // Connected before setMode below, so that whatever it emits already reaches the window. The
    // filters array is still empty at that moment, and a slot reached from there has to cope with
    // that.
    connect(&controller, &PluginController::modeChanged, this, &PluginUI::showStrokeButtons);
    connect(&controller, &PluginController::modeSwitched, this, &PluginUI::keepToolAfterModeSwitch);
    connect(&controller, &PluginController::filterLeaving, this, &PluginUI::filterLeaving);
    connect(&controller, &PluginController::filterChanged, this, &PluginUI::filterChanged);
    connect(&controller, &PluginController::lockChanged, this, [this](bool lock) { setGuiEnabled(!lock, true); });
    connect(&controller, &PluginController::runChanged, this, &PluginUI::runChanged);
    // Qt keeps override cursors on a stack, so each true needs its own false: two trues and one
    // false would leave the wait cursor showing.
    connect(&controller, &PluginController::waitChanged, this, [](bool waiting) {
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    connect(&controller, &PluginController::undoRedoChanged, this, &PluginUI::checkUndoRedo);
    connect(&controller, &PluginController::closeRequested, this, &QWidget::close);
    // The default mode applies only when the key is absent; a stored value that is not a number
    // reaches setMode as 0.
    controller.setMode(settings.value(QStringLiteral("currentUserMode"), kDefaultProductMode).toInt());
    // Each item carries its mode number as data. Code finds an item by that number, not by its row
    // or its translated text.
    for (const ProductMode& m : kProductModes)
        modeCombo->addItem(QString::fromLatin1(m.name), m.number);
    selectModeItem();
    // activated is emitted for the user's choice only, so selecting an item from code does not
    // switch the mode a second time.
    connect(modeCombo, QOverload<int>::of(&QComboBox::activated), this, &PluginUI::my_modeCombo_activated);
    dataUtils.defocusGroup = grpDefocus;

    filters = makeModeFilters(dataUtils);
    controller.setFilters(filters);
    for (const ProductMode& m : kProductModes) {
        // Settings are loaded before the property panel is made. The slot and the group name come
        // from the same mode row as in the destructor, so each filter reads back what it saved.
        D::WorkSpaceFilter& f = *filters[productModeSlot(m.number)];
        f.LoadSettings(SettingsGroupRO(settings, QLatin1String(m.settings)), false);
        f.MakePropertyUI();
    }
    qWarning("PU.4\n");
    stackedParams->setCurrentIndex(0);
    qWarning("PU.5\n");

    toolFrame = new QFrame(toolsPanel);
    toolFrame->setObjectName(QStringLiteral("toolFrame"));
    toolFrame->hide();
    createTools();
    splitPanel = new GUI::SplitPanel(toolsPanel);
    splitPanel->init(toolsPanel, mainView, QString());
    qWarning("PU.5.1\n");
    qWarning("PU.5.2\n");

    setTopBarIcons();
    qWarning("PU.5.3\n");
    wireActions();
    qWarning("PU.6\n");
    registerWindowShortcuts(this, actions);
    qWarning("PU.7\n");

    progressBar = new D::EvalProgressBar(nullptr, mainView);
    progressBar->hide();
    connect(progressBar, &D::EvalProgressBar::Canceled, this, &PluginUI::exitCancel);
    // Only created here, not started. As a child of the window it is deleted with it, and a
    // QThread must not be destroyed while running, hence the wait in the destructor.
    loadThread = new HostLoadThread(this);
    // The thread itself emits finished; the queued connection runs the handler later in the
    // window's thread, where widgets may be touched.
    connect(loadThread, &QThread::finished, this, &PluginUI::hostLoadFinishEvent, Qt::QueuedConnection);
    qWarning("PU.8\n");

    workSpace.SetImageWindow(mainView);
    workSpace.SetNavigator(mainNavigator);
    qWarning("PU.9\n");

    // setChecked does not emit clicked, so setting the button from code does not come back through
    // showStroke(bool).
    btnShowStroke->setChecked(dataUtils.strokesVisible);
    connect(btnShowStroke, &QToolButton::clicked, this, QOverload<bool>::of(&PluginUI::showStroke));
    // Sets the first state of the undo and redo buttons; from here on the controller and both
    // dataUtils signals refresh it.
    checkUndoRedo();
    connect(&dataUtils, &DataUtils::UndoRedoChanged, this, &PluginUI::checkUndoRedo);
    connect(&dataUtils, &DataUtils::HistoryChanged, this, &PluginUI::checkUndoRedo);
    connect(&dataUtils, &DataUtils::strokeVisibleChanged, this, QOverload<>::of(&PluginUI::showStroke));
    connect(btnUndo, &QToolButton::clicked, this, &PluginUI::doUndo);
    connect(btnRedo, &QToolButton::clicked, this, &PluginUI::doRedo);
    qWarning("PU.10\n");
    qWarning("PU.11\n");

    buildNews();

    // Not null here: rootSettings() would have thrown earlier without the application object.
    auto* app = VeltrinApplication::instance();
    setLang(app->currentLanguage());
    connect(app, &VeltrinApplication::languageChanged, this, &PluginUI::setLang);
    // Both panes receive every tip, the hidden one too, so changing the side in the options shows
    // the current text at once. Queued, the text is replaced on a later turn of the event loop and
    // not inside the event that sent the tip.
    connect(this, &PluginUI::SetStatusTip, PLtextInfo, &QTextEdit::setHtml, Qt::QueuedConnection);
    connect(this, &PluginUI::SetStatusTip, PLtextInfo_2, &QTextEdit::setHtml, Qt::QueuedConnection);
    // A filter on the application sees the events of all GUI objects, so the destructor removes it
    // before the window's parts go away.
    qApp->installEventFilter(this);
    // The wheel scrolls the settings panel rather than the value under the pointer.
    new GUI::PanelWheel(scrollArea);
    applyThemeColours();
    qWarning("PU.99\n");
}

PluginUI::~PluginUI()
{
    qWarning("PU.!1\n");
    closing = true;
    // Asked for early, so the thread can wind down while the models are released; the wait for it
    // comes further below.
    loadThread->progress.requestCancel(true);
    // The framework is the process's: started once by the entry, shut down
    // at its exit. The window lets go of the models only.
    NN::ManagerCore::destroy();
    qApp->removeEventFilter(this);
    contextPanel.reset();
    // The wait has no time limit. The thread looks at the cancel flag after reading the host image
    // and before creating the document, so closing can last until that read returns.
    if (loadThread->isRunning()) {
        loadThread->progress.requestCancel(true);
        loadThread->wait();
    }
    // An exception leaving a destructor ends the process, so a failed save is only logged.
    // Whatever follows the failing step is skipped: if the third filter throws, the first two have
    // been saved, but the later ones and the split panel have not.
    try {
        SettingsGroupRW settings = rootSettings();
        settings.setValue(QStringLiteral("geometry"), saveGeometry());
        settings.setValue(QStringLiteral("Topbar/isExpanded"), topRollup->isExpanded());
        settings.setValue(QStringLiteral("currentUserMode"), controller.mode());
        settings.setValue(QStringLiteral("boxNavgExpanded"), boxNavigator->isExpanded());
        for (const ProductMode& m : kProductModes) {
            SettingsGroupRW group(settings, QLatin1String(m.settings));
            filters[productModeSlot(m.number)]->SaveSettings(group, false);
        }
        splitPanel->saveSettings();
    } catch (const std::exception& e) {
        qWarning("PU.!1: settings not saved: %s\n", e.what());
    }
    // The members are destroyed after this body, but the child widgets only later, by the QWidget
    // destructor. Unlinking them here keeps the views and the workspace from reaching each other
    // once one of them is gone. It follows the saving, which still needs the filters.
    workSpace.SetFilter({});
    workSpace.SetNavigator(nullptr);
    workSpace.SetImageWindow(nullptr);
    mainView->SetTool(nullptr);
    // The registry is shared beyond this window and must not keep its pointer after the window is
    // gone.
    ShortcutRegistry::instance().removeWindow(this);
    qWarning("PU.!2\n");
}

// Makes the combo show the controller's mode without telling anyone. findData gives -1 for a mode
// that has no item, and the selection then stays as it was. The earlier blocking state is put
// back, not simply cleared, so a caller that already blocks signals keeps them blocked.
void PluginUI::selectModeItem()
{
    const bool blocked = modeCombo->blockSignals(true);
    const int index = modeCombo->findData(controller.mode());
    if (index >= 0)
        modeCombo->setCurrentIndex(index);
    modeCombo->blockSignals(blocked);
}

// Runs on each modeChanged, so the stroke buttons are on view only in modes that work with
// strokes.
void PluginUI::showStrokeButtons()
{
    const bool strokes = controller.strokeMode();
    btnLoadStrokes->setVisible(strokes);
    btnSaveStrokes->setVisible(strokes);
    btnShowStroke->setVisible(strokes);
}

void PluginUI::setTopBarIcons()
{
    const std::pair<QAbstractButton*, const char*> icons[] = {
        {btnLink, "topbar/click_me"},
        {btnFileLoad, "topbar/open"},
        {btnFileSave, "topbar/save"},
        {btnPrint, "topbar/print"},
        {btnLoadPresets, "topbar/load_preset"},
        {btnSavePresets, "topbar/save_preset"},
        {btnLoadStrokes, "topbar/load_outlines"},
        {btnSaveStrokes, "topbar/save_outlines"},
        {btnShowStroke, "topbar/strokes"},
        {btnUndo, "topbar/undo"},
        {btnRedo, "topbar/redo"},
        {btnBatch, "topbar/batch"},
        {btnRun, "topbar/run"},
        {btnOK, "topbar/ok"},
        {btnHelp, "topbar/help"},
        {btnInfo, "topbar/info"},
        {btnOption, "topbar/settings"},
    };
    for (const auto& [button, name] : icons)
        Style::setButtonIcon(button, QString::fromLatin1(name), QStringLiteral("None"));
}

void PluginUI::wireActions()
{
    // First, because the accessors used below hand out the actions made here.
    actions.createActions();
    connect(btnLink, &QToolButton::clicked, this, &PluginUI::launchLink);
    // SLOT() names the slot as text that Qt matches at run time: after renaming saveChanges, run
    // or showOption this still compiles, but the button no longer reaches the slot.
    ActionSet::bindToolButton(actions.applyAction(), btnOK, this, SLOT(saveChanges()));
    ActionSet::bindToolButton(actions.runAction(), btnRun, this, SLOT(run()));
    ActionSet::bindToolButton(actions.preferencesAction(), btnOption, this, SLOT(showOption()));
    // These two buttons only take over the look of their actions; no click is connected here.
    ActionSet::copyButtonLook(actions.aboutAction(), btnInfo);
    ActionSet::copyButtonLook(actions.helpAction(), btnHelp);
    connect(btnLoadPresets, &QToolButton::clicked, this, &PluginUI::my_btnLoadPresets_clicked);
    connect(btnSavePresets, &QToolButton::clicked, this, &PluginUI::my_btnSavePresets_clicked);
    connect(btnLoadStrokes, &QToolButton::clicked, this, &PluginUI::my_btnLoadStrokes_clicked);
    connect(btnSaveStrokes, &QToolButton::clicked, this, &PluginUI::my_btnSaveStrokes_clicked);
    // The four hidden buttons still get icons and texts from the tables in setTopBarIcons and
    // setLang, but no click is connected here. The casts give the braced list one element type.
    for (QWidget* w : {static_cast<QWidget*>(btnFileLoad), static_cast<QWidget*>(btnFileSave),
                       static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnBatch)})
        w->hide();
    actions.runAction()->setEnabledKeep(true);
    actions.applyAction()->setEnabledKeep(true);
    btnLoadStrokes->setEnabled(true);
    btnSaveStrokes->setEnabled(true);
}

// Must run before the first setLang, which gives the news button its texts only if it exists.
void PluginUI::buildNews()
{
    notifications = new GUI::Notifications();
    notifications->setParent(this);
    newsButton = new GUI::NewsButton(this, QSize());
    newsButton->setFocusPolicy(Qt::NoFocus);
    newsPopup = new GUI::PopupDialog(this, 0);
    newsPopup->SetDeferredDeactivation();
    auto* layout = new QVBoxLayout(newsPopup);
    layout->setContentsMargins(1, 1, 5, 5);
    layout->addWidget(notifications->widgetsContainer(newsPopup));
    connect(newsButton, &QToolButton::pressed, this, &PluginUI::onNotificationsPressed);
    // Connected before the fetch, so the button does not miss a state reported by it.
    connect(notifications, &GUI::Notifications::stateChanged, newsButton, &GUI::NewsButton::setState);
    rightButtonsLayout->addWidget(newsButton);
    // An empty address means no fetch; the button and its popup are there all the same.
    const QString address = newsFeedUrl();
    if (!address.isEmpty())
        notifications->fetch(QUrl(address));
}

// The language code is only tested for being empty. The texts come from the installed translators,
// so these must already be switched when this runs.
void PluginUI::setLang(const QString& language)
{
    if (language.isEmpty())
        return;
    qWarning("PUI.sl+\n");
    // Comes first because it rewrites the texts of the whole form and would otherwise overwrite
    // those set below.
    retranslateUi(this);
    const std::pair<QAbstractButton*, int> common[] = {
        {btnLink, 12}, {btnFileLoad, 1}, {btnFileSave, 2}, {btnPrint, 3}, {btnBatch, 13},
        {btnRun, 8},   {btnOK, 6},       {btnInfo, 5},     {btnHelp, 4},  {btnOption, 7},
    };
    for (const auto& [button, kind] : common)
        GUI::retranslateCommonTexts(button, kind);
    boxNavigator->setText(QCoreApplication::translate("Veltrin::DataView::Navigator", "Navigator"));
    boxNavigator->setStatusTip(QCoreApplication::translate("Veltrin::DataView::Navigator", "NAVIGATOR_HINT"));
    showStartHint();
    updateTitle();
    // Only the text and status tip of an item change; its mode number and the selection stay, so
    // the mode is not switched by a new language.
    for (const ProductMode& m : kProductModes) {
        const int index = modeCombo->findData(m.number);
        if (index < 0)
            continue;
        modeCombo->setItemText(index, QCoreApplication::translate("PluginUIClass", m.name));
        modeCombo->setItemData(index, QCoreApplication::translate("PluginUIClass", m.hint), Qt::StatusTipRole);
    }
    {
        // Refilling the combo can lose the selection, so the index is kept and put back with
        // signals blocked, and listeners see no change. An index of 2 returns as 2; the -1 of a
        // combo that was still empty becomes 0, the first entry.
        const int erase = comboEraseMode->currentIndex();
        const bool blocked = comboEraseMode->blockSignals(true);
        fillEraseModeCombo(comboEraseMode, labelEraseMode->text());
        comboEraseMode->setCurrentIndex(std::max(erase, 0));
        comboEraseMode->blockSignals(blocked);
    }
    retranslateTools(tools, controller.mode());
    if (newsButton)
        newsButton->retranslateUi();
    // Context and source text together are the lookup key. If either matches nothing, translate
    // returns the source text, and the user would read All_HINT_Hardness itself as the hint.
    toolsPenHard->setText(QCoreApplication::translate("Brushes", "Hardness, %", "HistoryBrush"));
    toolsPenHard->setStatusTip(QCoreApplication::translate("Brushes", "All_HINT_Hardness", "HistoryBrush"));
    toolsStrength->setText(QCoreApplication::translate("Brushes", "Strength, %", "Common"));
    toolsStrength->setStatusTip(QCoreApplication::translate("Brushes", "HistoryBrush_HINT_Strength"));
    redDefocus->setText(QCoreApplication::translate("PluginUIClass", "Blur", "page Focus"));
    toolsPenSize->setText(QCoreApplication::translate("PluginUIClass", "Pen Size"));
    toolsPenAlpha->setText(QCoreApplication::translate("PluginUIClass", "Pen Opacity"));
    // After retranslateUi, which can reset the tooltips that this call works on.
    ShortcutRegistry::instance().updateShortcutTooltips(this);
    qWarning("PUI.sl-\n");
}

// Themed against the Base colour of the hint pane, the background on which the text is read.
QString PluginUI::startHintText() const
{
    return themedHintText(QCoreApplication::translate("PluginUI", "startTEXT"),
                          PLtextInfo->palette().color(QPalette::Base));
}

void PluginUI::showStartHint()
{
    const QString start = startHintText();
    PLtextInfo->setHtml(start);
    PLtextInfo_2->setHtml(start);
    // As the view's status tip, the start text is also sent when the pointer enters the image.
    mainView->setStatusTip(start);
}

// Can be run again at any time: the colours start from the style's standard palette, and the
// window's background is copied from Base, which is not altered here, so repeated calls do not add
// up.
void PluginUI::applyThemeColours()
{
    const QPalette standard = QApplication::style()->standardPalette();
    const QColor top = Style::extendedColor(60, standard.color(QPalette::Window));
    topRollup->setBrushes(top, top);
    // The number lies in the range Qt leaves to custom styles. A style that does not know it
    // normally answers 0, and the panel then keeps its height.
    const int height = QApplication::style()->pixelMetric(QStyle::PixelMetric(0xF0000013), nullptr, this);
    if (height > 0)
        serviceTopPanel->setFixedHeight(height);
    QPalette own = palette();
    own.setColor(QPalette::Window, own.color(QPalette::Base));
    setPalette(own);
    setAutoFillBackground(true);
    // The palette set on the window passes down to its children, so the tools panel gets one of
    // its own to keep a different background.
    QPalette tools = standard;
    tools.setColor(QPalette::Window, Style::extendedColor(120, standard.color(QPalette::Window)));
    toolsPanel->setPalette(tools);
    toolsPanel->setAutoFillBackground(true);
    // The rulers take the theme's colours and keep their units; they repaint
    // only when a colour changed.
    if (DataView::Guidelines* guides = mainView->GetGuidelines()) {
        const DataView::RulerStyle theme = DataView::DefaultRulerStyle();
        DataView::RulerStyle style = guides->GetRulerStyle();
        style.background = theme.background;
        style.marks = theme.marks;
        style.mouseMark = theme.mouseMark;
        guides->SetRulerStyle(style);
    }
}

void PluginUI::launchLink() { QDesktopServices::openUrl(QUrl(productPageUrl())); }

void PluginUI::showOption()
{
    // Empty when the dialog gave no result; nothing is applied then.
    const std::optional<OptionsResult> result = runOptionsDialog(this);
    if (!result)
        return;
    if (result->themeChanged)
        applyThemeColours();
    // The cast gives null if the filter in this slot is of another type, and the preview size is
    // then left alone. An unchanged size is not set again.
    if (auto* deblur = qobject_cast<Document::Filters::Lumidor*>(filterOf(ModeNumber::Deblur).get()))
        if (deblur->PreviewSize() != result->after.previewSize)
            deblur->SetPreviewSize(result->after.previewSize);
    if (result->after.penAlpha != dataUtils.strokeOpacity) {
        // Stored in every case, but the viewport is told only when the stroke map has levels and
        // is connected to it. Otherwise the new opacity simply waits in dataUtils.
        dataUtils.strokeOpacity = result->after.penAlpha;
        GPU::FastViewport* slave = mainView->GetSlaveViewport();
        if (dataUtils.strokeMap.levelCount() > 0 && slave && slave->IsConnected(&dataUtils.strokeMap))
            slave->SetSourceOpacity(&dataUtils.strokeMap, true, float(dataUtils.strokeOpacity));
    }
    if (result->lockChanged)
        topRollup->setButtonVisible(!result->after.lockPanel);
    hintsPosition = result->after.hintsPosition;
    PLtextInfo->setVisible(hintsPosition == 0);
    line_3->setVisible(hintsPosition == 0);
    PLtextInfo_2->setVisible(hintsPosition == 1);
    line_4->setVisible(hintsPosition == 1);
}

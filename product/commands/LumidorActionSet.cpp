/*
 * Adds a Run menu to the base action set and ties the visibility of Run to the busy state. The
 * actions must exist before the menu is built, so createActions() has to run ahead of
 * createProductMenus().
 */
#include "product/commands/LumidorActionSet.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace Veltrin {

void LumidorActionSet::createActions()
{
    ActionSet::createActions();
    m_run->setCheckable(true);
}

void LumidorActionSet::createProductMenus()
{
    // Added before createMenus() runs, so menus which that call appends to the bar come after Run.
    runMenu_ = m_menuBar->addMenu(QCoreApplication::translate("MacMenu", "Run"));
    runMenu_->addAction(m_run);
    runMenu_->addAction(m_secondRun);
    m_secondRun->setVisibleKeep(false);
    m_run->setVisibleKeep(true);
    m_cancel->setVisibleKeep(false);
    runMenu_->addAction(m_cancel);
    if (m_apply)
        runMenu_->addAction(m_apply);
    createMenus();
}

void LumidorActionSet::lockActions(bool busy, bool keepCancelOff)
{
    // The base goes first so that the visibility set below has the last word.
    ActionSet::lockActions(busy, keepCancelOff);
    m_run->setVisibleKeep(!busy);
    m_secondRun->setVisibleKeep(false);
}

void LumidorActionSet::retranslateUi()
{
    ActionSet::retranslateUi();
    // The menu is null until createProductMenus() has run.
    if (runMenu_)
        runMenu_->setTitle(QCoreApplication::translate("MacMenu", "&Run"));
}

void LumidorActionSet::showAbout() { showAboutUnfiltered(); }

} // namespace Veltrin

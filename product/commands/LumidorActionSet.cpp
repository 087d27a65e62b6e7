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
    m_runMenu = m_menuBar->addMenu(QCoreApplication::translate("MacMenu", "Run"));
    m_runMenu->addAction(m_run);
    m_runMenu->addAction(m_secondRun);
    m_secondRun->setVisibleKeep(false);
    m_run->setVisibleKeep(true);
    m_cancel->setVisibleKeep(false);
    m_runMenu->addAction(m_cancel);
    if (m_apply)
        m_runMenu->addAction(m_apply);
    createMenus();
}

void LumidorActionSet::lockActions(bool busy, bool keepCancelOff)
{
    ActionSet::lockActions(busy, keepCancelOff);
    m_run->setVisibleKeep(!busy);
    m_secondRun->setVisibleKeep(false);
}

void LumidorActionSet::retranslateUi()
{
    ActionSet::retranslateUi();
    if (m_runMenu)
        m_runMenu->setTitle(QCoreApplication::translate("MacMenu", "&Run"));
}

void LumidorActionSet::showAbout() { showAboutUnfiltered(); }

} // namespace Veltrin

/*
 * Supplies building blocks for panels that edit colours and choices. ColorSection builds the
 * solid-colour controls, keeps the well and the hex field in step and loads or saves the recent
 * colours. The choice functions turn a table into a button menu: each action carries its type,
 * icon name and untranslated text as properties, and CheckChoice, ShowChoice and
 * RetranslateChoices work from those. BuildChoiceMenu therefore has to come first; on a button
 * with no menu, checking and retranslating do nothing.
 */
#include "document/ui/ShapesPanelParts.h"

#include "gui/ColorPalette.h"
#include "gui/ColorWidget.h"
#include "gui/Param.h"
#include "gui/RecentColors.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleIcons.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace Veltrin::Document::Detail {

using DataStorage::ColorExchange;

QToolButton* PanelToolButton(QWidget* parent, const char* name, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(30, 30);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCheckable(checkable);
    return b;
}

QFrame* SunkenLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// QColor::name() gives "#rrggbb" in lower case, and mid(1) drops the '#'.
QString HexDigits(const ColorExchange& color) { return color.ToQColor({}).name().mid(1); }

// Reads the digits as one hexadecimal number, keeps the low 24 bits and makes the colour opaque:
// "#FF8000" gives red 255, green 128, blue 0. Empty or unreadable text gives black.
ColorExchange ColorOfHexText(const QString& text)
{
    QString digits = text;
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    const QColor c = ok ? QColor(QRgb(0xFF000000u | (value & 0xFFFFFFu))) : QColor(Qt::black);
    return ColorExchange::FromQColor(c);
}

// The widgets become children of page, but the grid has no parent: the caller has to add it to the
// page's layout.
ColorSection::ColorSection(QWidget* page, const char* opacityName)
    : grid(new QGridLayout()), label(new QLabel(page)), recent(new GUI::RecentColors(page)),
      opacity(new GUI::Param(page)), well(new GUI::ColorWidget(page)), palette(new GUI::ColorPalette(page)),
      hex(new QLineEdit(page))
{
    DataStorage::RegisterColorExchangeMetaType();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    label->setObjectName(QStringLiteral("label"));
    recent->setObjectName(QStringLiteral("solidRecentColors"));
    recent->createCells(14);
    opacity->setObjectName(QLatin1String(opacityName));
    opacity->setMinimumWidth(232);
    opacity->setRange(0, 100);
    well->setObjectName(QStringLiteral("bnSolidColor"));
    well->setMinimumSize(65, 65);
    well->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    well->clickMode = 0; // a left click opens the colour dialog
    palette->setObjectName(QStringLiteral("solidColorPalette"));
    palette->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    palette->setMinimumHeight(60);
    hex->setObjectName(QStringLiteral("solidEditHex"));
    // The mask admits hexadecimal digits only and turns them to upper case.
    hex->setInputMask(QStringLiteral(">HHHHHH"));
    hex->setText(QString());
    hex->setPlaceholderText(QString());
    hex->setCursorMoveStyle(Qt::VisualMoveStyle);
    hex->setMaximumWidth(65);
    grid->addWidget(label, 0, 0);
    grid->addWidget(recent, 0, 1, Qt::AlignRight);
    grid->addWidget(opacity, 1, 0, 1, 2);
    grid->addWidget(well, 2, 0);
    // Two rows high, so it stands beside both the well and the hex field.
    grid->addWidget(palette, 2, 1, 2, 1);
    grid->addWidget(hex, 3, 0);
}

void ColorSection::loadRecent()
{
    if (VeltrinApplication* app = VeltrinApplication::instance())
        recent->load(app->settings(QString()));
}

void ColorSection::saveRecentIfChanged()
{
    if (!recent->modified)
        return;
    if (VeltrinApplication* app = VeltrinApplication::instance())
        recent->save(app->settings(QString()));
}

void ColorSection::showColor(const ColorExchange& color)
{
    LoadBlocked(well, [&](GUI::ColorWidget* w) { w->setColor(color); });
    const QString digits = HexDigits(color);
    // Case is ignored because the field holds upper case and HexDigits gives lower case. Leaving
    // equal text alone also keeps the cursor where the user is typing.
    if (hex->text().compare(digits, Qt::CaseInsensitive) != 0)
        LoadBlocked(hex, [&](QLineEdit* e) { e->setText(digits); });
}

// Nothing is checked yet; a later CheckChoice selects an entry and gives the button its icon. The
// menu belongs to panel, as setMenu does not take ownership, and the actions belong to the menu.
QMenu* BuildChoiceMenu(QToolButton* button, QWidget* panel, const ChoiceEntry* entries, int count, QSize iconSize,
                       const char* context)
{
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setProperty("veltrinShape", QStringLiteral("ToolType"));
    button->setProperty("veltrinIconSize", iconSize);
    button->setIconSize(iconSize);
    button->setCheckable(true);
    auto* menu = new QMenu(panel);
    menu->setProperty("veltrinIconSize", iconSize);
    for (int i = 0; i < count; ++i) {
        auto* action = new QAction(menu);
        action->setProperty("type", entries[i].type);
        action->setProperty("veltrinIcon", QLatin1String(entries[i].icon));
        action->setIcon(Style::icon(QLatin1String(entries[i].icon), iconSize));
        action->setCheckable(true);
        TranslateChoice(action, context, entries[i].text);
        menu->addAction(action);
    }
    button->setMenu(menu);
    return menu;
}

// Stores the untranslated text so that RetranslateChoices can translate again from the source and
// not from an earlier translation.
void TranslateChoice(QObject* entry, const char* context, const char* text)
{
    entry->setProperty("sourceText", QLatin1String(text));
    const QString shown = QCoreApplication::translate(context, text);
    if (auto* action = qobject_cast<QAction*>(entry)) {
        action->setText(shown);
        action->setToolTip(shown);
        action->setStatusTip(shown);
    } else if (auto* widget = qobject_cast<QWidget*>(entry)) {
        widget->setToolTip(shown);
        widget->setStatusTip(shown);
    }
}

void RetranslateChoices(QToolButton* button, const char* context)
{
    if (!button->menu())
        return;
    for (QAction* a : button->menu()->actions()) {
        const QByteArray source = a->property("sourceText").toString().toLatin1();
        if (!source.isEmpty())
            TranslateChoice(a, context, source.constData());
        // Comes after the translation, so the button copies the new tool tip.
        if (a->isChecked())
            ShowChoice(button, a);
    }
}

// The menu has no exclusive group, so this pass unchecks the other entries itself. With no entry
// of that type, everything ends up unchecked, the button keeps its previous look and null is
// returned.
QAction* CheckChoice(QToolButton* button, int type)
{
    QAction* match = nullptr;
    if (!button->menu())
        return nullptr;
    for (QAction* a : button->menu()->actions()) {
        const bool on = a->property("type").toInt() == type;
        if (a->isChecked() != on)
            LoadBlocked(a, [&](QAction* x) { x->setChecked(on); });
        if (on)
            match = a;
    }
    if (match)
        ShowChoice(button, match);
    return match;
}

// Copies the icon, its name and the tips. The entry may be an action or a button; any other object
// passes on only its icon name.
void ShowChoice(QToolButton* button, const QObject* entry)
{
    button->setProperty("veltrinIcon", entry->property("veltrinIcon"));
    if (const auto* action = qobject_cast<const QAction*>(entry)) {
        button->setIcon(action->icon());
        button->setToolTip(action->toolTip());
        button->setStatusTip(action->statusTip());
    } else if (const auto* widget = qobject_cast<const QAbstractButton*>(entry)) {
        button->setIcon(widget->icon());
        button->setToolTip(widget->toolTip());
        button->setStatusTip(widget->statusTip());
    }
}

} // namespace Veltrin::Document::Detail

#pragma once
// Pieces shared by the fill and stroke tabs of the vector-layer panels: the
// colour section both tabs show, the hex field's colour rule, controls loaded
// with their signals blocked, and the tool buttons that show the chosen entry
// of a menu.
#include "cmm/ColorExchange.h"

#include <QSize>
#include <QString>

class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QObject;
class QToolButton;
class QWidget;

namespace Veltrin::GUI {
class ColorPalette;
class ColorWidget;
class Param;
class RecentColors;
} // namespace Veltrin::GUI

namespace Veltrin::Document::Detail {

// Runs set(w) with w's signals blocked; the previous blocking state comes back.
template <class W, class F>
void LoadBlocked(W* w, F&& set)
{
    const bool was = w->blockSignals(true);
    set(w);
    w->blockSignals(was);
}

// A tool button of at least 30 x 30 that takes no focus, with empty text.
QToolButton* PanelToolButton(QWidget* parent, const char* name, bool checkable);
// A horizontal sunken line.
QFrame* SunkenLine(QWidget* parent, const char* name);

// The six hexadecimal digits of the colour, lower case, as QColor names it
// after its hash.
QString HexDigits(const DataStorage::ColorExchange& color);
// The hex field's text as a colour: one leading "#" dropped, the rest read
// as 0xRRGGBB and made opaque; text that does not parse gives opaque black.
DataStorage::ColorExchange ColorOfHexText(const QString& text);

// Label, recent colours, opacity row, colour well, colour field and hex
// field in one grid (column 1 stretches), children of the page.
struct ColorSection {
    ColorSection(QWidget* page, const char* opacityName);

    // The row of recent colours shared by every tab through the settings.
    void loadRecent();
    void saveRecentIfChanged();
    // The well and the hex field show the colour (signals blocked).
    void showColor(const DataStorage::ColorExchange& color);

    QGridLayout* grid;
    QLabel* label;
    GUI::RecentColors* recent;
    GUI::Param* opacity;
    GUI::ColorWidget* well;
    GUI::ColorPalette* palette;
    QLineEdit* hex;
};

// One entry of a choice menu: its value, theme icon and the source text
// (marked with QT_TRANSLATE_NOOP in the panel's context) of its tooltip and
// status tip.
struct ChoiceEntry {
    int type;
    const char* icon;
    const char* text;
};

// An instant-popup, icon-only, checkable tool button with a menu (child of
// panel) of checkable actions, one per entry, each with the integer property
// "type" and its icon name in "veltrinIcon".
QMenu* BuildChoiceMenu(QToolButton* button, QWidget* panel, const ChoiceEntry* entries, int count, QSize iconSize,
                       const char* context);
// Sets the tooltip and status tip of an entry (an action or a button) from
// its source text in the context.
void TranslateChoice(QObject* entry, const char* context, const char* text);
// Every action of the button's menu translated again, then the button.
void RetranslateChoices(QToolButton* button, const char* context);
// Checks exactly the actions whose "type" is type (signals blocked) and shows
// the matching one on the button; the matching action or null.
QAction* CheckChoice(QToolButton* button, int type);
// The button takes the look of a chosen entry (an action or a button): its
// "veltrinIcon", icon, tooltip and status tip.
void ShowChoice(QToolButton* button, const QObject* entry);

} // namespace Veltrin::Document::Detail

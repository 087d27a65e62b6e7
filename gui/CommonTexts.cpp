/*
 * Finds a button's tool tip and status tip by kind number, translates them at the time of the call
 * and removes the button's own text, so calling it again after a language change refreshes both
 * tips.
 */
#include "gui/CommonTexts.h"

#include "kernel/ProductIdentity.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace Veltrin::GUI {

void retranslateCommonTexts(QAbstractButton* button, int kind)
{
    if (!button)
        return;
    // The row number is the kind, so the placeholders at 0 and 12 must stay: without the second,
    // batch processing would move from 13 to 12. QT_TRANSLATE_NOOP only marks the strings for
    // extraction; the table is built once, so translating here would freeze the first language.
    static const char* const texts[][2] = {
        {"", ""},
        {QT_TRANSLATE_NOOP("CommonText", "Load image from file"), QT_TRANSLATE_NOOP("CommonText", "LoadImage_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Save result image into file"),
         QT_TRANSLATE_NOOP("CommonText", "SaveImage_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Print result image on printer"),
         QT_TRANSLATE_NOOP("CommonText", "Print_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Help"), QT_TRANSLATE_NOOP("CommonText", "Help_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "About the program"), QT_TRANSLATE_NOOP("CommonText", "Info_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Apply the result to the image"),
         QT_TRANSLATE_NOOP("CommonText", "Apply_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Preferences"), QT_TRANSLATE_NOOP("CommonText", "BTN_OPTION_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Run"), QT_TRANSLATE_NOOP("CommonText", "Run_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Cancel the result"), QT_TRANSLATE_NOOP("CommonText", "Cancel_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Undo"), QT_TRANSLATE_NOOP("CommonText", "BTN_UNDO_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Redo"), QT_TRANSLATE_NOOP("CommonText", "BTN_REDO_HINT")},
        {"", ""}, // 12: the home page, below
        {QT_TRANSLATE_NOOP("CommonText", "Batch processing"), QT_TRANSLATE_NOOP("CommonText", "BTN_BATCH_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Share"), QT_TRANSLATE_NOOP("CommonText", "BTN_SHARE_HINT")},
    };
    QString tip, status;
    // Tested before the range check, which would also accept 12 and use its placeholder row. The
    // product name goes in after translation, and no status tip is set.
    if (kind == 12) {
        tip = QCoreApplication::translate("MacMenu", "%1 home page...").arg(productDisplayName());
    } else if (kind > 0 && kind < int(std::size(texts))) {
        tip = QCoreApplication::translate("CommonText", texts[kind][0]);
        status = QCoreApplication::translate("CommonText", texts[kind][1]);
    }
    button->setText(QString());
    button->setToolTip(tip);
    button->setStatusTip(status);
}

} // namespace Veltrin::GUI

// Tables of the window framework that need no display: the row mappings, the
// range slider's handle rules, the popup placement, unattended boxes, the
// shared interface functions and the new texts in the eight languages.
#include "StyleTestSupport.h"
#include "gui/CommonTexts.h"
#include "gui/Param.h"
#include "gui/PopupDialog.h"
#include "gui/PressSlider.h"
#include "gui/RangeGradientSlider.h"
#include "gui/SliderAndSpinBox.h"
#include "gui/StateIcons.h"
#include "gui/VeltrinMessageBox.h"
#include "gui/VeltrinSpinBox.h"
#include "gui/WarningDlg.h"
#include "kernel/ProductIdentity.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTranslator>

using namespace Veltrin::GUI;

namespace {
// The widgets are not shown here: the tests call setters and functions directly and read back
// values, signals and texts. No event loop needs to run for the results.
class WindowFrameworkTest : public StyleAppTest {};
} // namespace

TEST_F(WindowFrameworkTest, ParamReportsSetValuesAndBlockedRows)
{
    Param row;
    row.setRange(0, 10);
    QSignalSpy changed(&row, &Param::valueChanged), finalized(&row, &Param::finalizedValue);
    row.setValue(0); // the first value is reported, even 0
    row.setValue(0);
    ASSERT_EQ(changed.count(), 1);
    row.blockSignals(true);
    row.setValue(4);
    row.blockSignals(false);
    EXPECT_EQ(changed.count(), 1);
    // The blocked call still moved the slider; only the announcement was held back.
    EXPECT_EQ(row.form()->slider->value(), 4);
    // A slider change made while not pressed reports at once and finalizes.
    row.form()->slider->setValue(7);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].toInt(), 7);
    // Counted from the start of the test, so this also shows that none of the setValue calls on
    // the row finalized anything.
    EXPECT_EQ(finalized.count(), 1);
    EXPECT_EQ(row.value(), 7);
}

TEST_F(WindowFrameworkTest, SliderAndSpinBoxTable)
{
    SliderAndSpinBox row;
    row.setRange(0, 255);
    struct Case {
        // The pairs agree with a rounded linear mapping of 0..255 onto the positions 0..99: 1 * 99
        // / 255 = 0.39 gives 0, 2 gives 0.78 and so 1, 128 gives 49.7 and so 50.
        int value, position;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {128, 50}, {255, 99}};
    for (const Case& c : cases)
        EXPECT_EQ(row.positionOf(c.value), c.position) << c.value;
    // The way back is not exact, as there are fewer positions than values: 128 maps to position
    // 50, and 50 * 255 / 99 = 128.8 gives 129.
    EXPECT_EQ(row.valueOf(50), 129);
    EXPECT_EQ(row.valueOf(99), 255);
    QSignalSpy changed(&row, &SliderAndSpinBox::valueChanged);
    row.setValue(200);
    EXPECT_EQ(row.slider()->value(), row.positionOf(200));
    row.slider()->setValue(10);
    ASSERT_GE(changed.count(), 1);
    // Moving the slider itself reports a value, not the position: 10 * 255 / 99 = 25.8, rounded to
    // 26.
    EXPECT_EQ(changed.last()[0].toInt(), 26);
}

TEST_F(WindowFrameworkTest, RangeSliderHandleRules)
{
    RangeGradientSlider slider;
    slider.resize(201, 20);
    slider.setPaired(true);
    // Four handles form two pairs, 0 with 1 and 2 with 3. The first pair starts joined at 0.2, the
    // second open from 0.6 to 0.8.
    slider.setValues({0.2f, 0.2f, 0.6f, 0.8f});
    QSignalSpy changed(&slider, &RangeGradientSlider::valueChanged);
    // A joined pair follows its moved half; Control opens it.
    slider.setHandle(0, 0.3f, false);
    EXPECT_FLOAT_EQ(slider.value(1), 0.3f);
    slider.setHandle(0, 0.1f, true);
    EXPECT_FLOAT_EQ(slider.value(0), 0.1f);
    EXPECT_FLOAT_EQ(slider.value(1), 0.3f);
    // Moving onto the partner pushes it; the next pair's left member limits both.
    slider.setHandle(0, 0.5f, false);
    EXPECT_FLOAT_EQ(slider.value(1), 0.5f);
    slider.setHandle(1, 0.9f, false);
    EXPECT_FLOAT_EQ(slider.value(1), 0.6f);
    // Handle 2 already stands at 0.6, the place of handle 1, so it cannot move left at all. This
    // is the one call of the six that changes nothing and sends no signal.
    slider.setHandle(2, 0.f, false);
    EXPECT_FLOAT_EQ(slider.value(2), 0.6f); // the previous pair's right member
    slider.setHandle(3, 2.f, false);
    EXPECT_FLOAT_EQ(slider.value(3), 1.f);
    EXPECT_EQ(changed.count(),
              5); // not dragging: every change at once, pushed partners silently; the refused one not
    // Blocked: the committed values follow without a signal.
    slider.blockSignals(true);
    slider.setHandle(3, 0.7f, false);
    slider.blockSignals(false);
    EXPECT_EQ(changed.count(), 5);
    // Unpaired handles keep their order.
    RangeGradientSlider plain;
    plain.resize(101, 20);
    plain.setValues({0.2f, 0.4f});
    // Without pairs a handle does not push its neighbour: it stops there, at 0.4.
    plain.setHandle(0, 0.9f, false);
    EXPECT_FLOAT_EQ(plain.value(0), 0.4f);
    EXPECT_EQ(plain.tipX(0.5f), plain.pad() + qRound(0.5 * plain.span()));
}

TEST_F(WindowFrameworkTest, UnattendedBoxesAnswerWithTheirDefault)
{
    // Without this the exec calls below would open a box and wait for somebody to answer it.
    qputenv("VELTRIN_UNATTENDED", "1");
    VeltrinMessageBox box(QMessageBox::Warning, QStringLiteral("T"), QStringLiteral("Text"),
                          QMessageBox::Yes | QMessageBox::No);
    // No default has been set yet, so the answer is Yes; once No is made the default, the same box
    // answers No.
    EXPECT_EQ(box.exec(), int(QMessageBox::Yes));
    box.setDefaultButton(QMessageBox::No);
    EXPECT_EQ(box.exec(), int(QMessageBox::No));
    EXPECT_EQ(VeltrinMessageBox::critical(nullptr, QStringLiteral("T"), QStringLiteral("Text")),
              int(QMessageBox::Ok));
    // These overloads take button texts and answer with the index of a button, so 0 means the
    // first one and not a standard button code.
    EXPECT_EQ(VeltrinMessageBox::information(nullptr, QStringLiteral("T"), QStringLiteral("x"), QString()), 0);
    EXPECT_EQ(VeltrinMessageBox::warning(nullptr, QStringLiteral("T"), QStringLiteral("x"), {}), 0);
    // A default that is not the box's own button is refused.
    QPushButton stranger;
    box.setDefaultButton(&stranger);
    EXPECT_NE(box.defaultButton(), &stranger);
    WarningDlg question;
    EXPECT_GE(question.width(), 300);
    EXPECT_EQ(question.objectName(), QStringLiteral("WarningDlgClass"));
    // The variable belongs to the process, so it would reach later tests. This test uses only
    // EXPECT checks, which do not return early, so a failed check cannot skip this line.
    qunsetenv("VELTRIN_UNATTENDED");
}

TEST_F(WindowFrameworkTest, CommonTextsAndStateIcons)
{
    QPushButton button(QStringLiteral("text"));
    retranslateCommonTexts(&button, 6);
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Apply the result to the image"));
    EXPECT_EQ(button.statusTip(), QStringLiteral("Apply_HINT")); // no translation installed: the key
    retranslateCommonTexts(&button, 12);
    EXPECT_EQ(button.toolTip(), QStringLiteral("%1 home page...").arg(Veltrin::productDisplayName()));
    EXPECT_TRUE(button.statusTip().isEmpty());
    // The button still carries the tool tip of kind 12 when the loop starts, so this shows that
    // kinds without texts clear old ones instead of leaving them.
    for (int kind : {0, 15, -1}) {
        retranslateCommonTexts(&button, kind);
        EXPECT_TRUE(button.toolTip().isEmpty() && button.statusTip().isEmpty() && button.text().isEmpty());
    }
    // A null button must be accepted; passing means just getting beyond this call.
    retranslateCommonTexts(nullptr, 3);
    EXPECT_FALSE(loadResourcePng(QStringLiteral("workbar.png")).isNull());
    EXPECT_TRUE(loadResourcePng(QStringLiteral("missing.png")).isNull());
    EXPECT_TRUE(loadStateIcon(QStringLiteral("missing")).isNull());
}

TEST_F(WindowFrameworkTest, NewTextsInEveryLanguage)
{
    const struct {
        const char* code;
        const char* attention;
        const char* apply;
    } langs[] = {{"en", "Attention", "Apply the result to the image"},
                 {"de", "Achtung", "Ergebnis auf das Bild anwenden"},
                 {"fr", "Attention", "Appliquer le résultat à l'image"},
                 {"es", "Atención", "Aplicar el resultado a la imagen"},
                 {"it", "Attenzione", "Applica il risultato all'immagine"},
                 {"pt", "Atenção", "Aplicar o resultado à imagem"},
                 {"ru", "Внимание", "Применить результат к изображению"},
                 {"jp", "注意", "結果を画像に適用"}};
    for (const auto& l : langs) {
        QTranslator translator;
        // ASSERT ends the whole test at the first language that fails to load, since the checks
        // below would mean nothing without its texts.
        ASSERT_TRUE(
            translator.load(QStringLiteral(":/translate/Translations/veltrinlib_%1.qm").arg(QLatin1String(l.code))));
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(QCoreApplication::translate("QuitDialog", "Attention"), QString::fromUtf8(l.attention)) << l.code;
        QPushButton button;
        retranslateCommonTexts(&button, 6);
        EXPECT_EQ(button.toolTip(), QString::fromUtf8(l.apply)) << l.code;
        // Qt returns the key itself when a translation is missing, so seeing the key here means a
        // gap. That holds for English too, which has a file of its own.
        EXPECT_NE(button.statusTip(), QStringLiteral("Apply_HINT")) << l.code;
        EXPECT_FALSE(QCoreApplication::translate("MacMenu", "%1 home page...").isEmpty());
        WarningDlg question;
        EXPECT_NE(question.form()->msgLabel->text(), QString()) << l.code;
        // Removed at the end of each turn, so that a text missing in the next language cannot be
        // filled from this one.
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(WindowFrameworkTest, FitToScreenOnTheOffscreenScreen)
{
    QWidget panel;
    panel.setMinimumSize(120, 60);
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(PopupDialog::fitToScreen(a.topLeft() + QPoint(10, 10), &panel),
              QRect(a.topLeft() + QPoint(10, 10), QSize(120, 60)));
    // At the bottom right corner the panel would leave the screen, so it is moved back inside.
    const QRect r = PopupDialog::fitToScreen(a.bottomRight(), &panel);
    // QRect::right() is the last column inside, not the one after it. With columns 0 to 799 the
    // sum must be 798: the panel starts at 678, ends in column 797 and leaves two columns free.
    EXPECT_EQ(r.left() + r.width(), a.right() - 1);
    EXPECT_EQ(r.top() + r.height(), a.bottom() - 1);
}

// The product window's help area and value fields as a user meets them:
// every hint translated in every mode and language, the pens' captions and
// hints, the hints' headings readable in every theme, the wheel over the
// settings panel, and typed values beyond a field's range.
#include "WindowDrive.h"
#include "../gui/XTestPointer.h"

#include "gui/VeltrinParam.h"
#include "kernel/VeltrinApplication.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QGroupBox>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

const char* const kLanguages[] = {"en", "de", "fr", "es", "it", "pt", "ru", "jp"};

struct Hint {
    QString where;
    QString text;
};

// Every hint the help area can show for the window as it is: the status tips
// of its widgets and actions and of its combo boxes' items.
QList<Hint> hintsOf(PluginUI& w)
{
    QList<Hint> out;
    QList<QWidget*> widgets = w.findChildren<QWidget*>();
    widgets.prepend(&w);
    const auto add = [&](const QString& where, const QString& text) {
        if (!text.isEmpty())
            out << Hint{where, text};
    };
    for (QWidget* c : widgets) {
        const QString name =
            c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
        add(name, c->statusTip());
        if (auto* combo = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < combo->count(); ++i)
                add(name + QStringLiteral(" item %1").arg(i), combo->itemData(i, Qt::StatusTipRole).toString());
    }
    for (QAction* a : w.findChildren<QAction*>())
        add(QStringLiteral("action ") + a->text(), a->statusTip());
    return out;
}

QString plain(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// A hint's heading: its text up to the first line break.
QString heading(const QString& html) { return plain(html).section(QLatin1Char('\n'), 0, 0); }

// The least contrast against the help area's background of its coloured
// texts (the headings) and of all its texts.
struct Contrast {
    double headings = 21;
    double texts = 21;
};
Contrast leastContrast(const QTextEdit* box)
{
    const QColor base = box->palette().color(QPalette::Base);
    Contrast least;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            if (f.fragment().text().trimmed().isEmpty())
                continue;
            const QTextCharFormat format = f.fragment().charFormat();
            const bool coloured = format.hasProperty(QTextFormat::ForegroundBrush);
            const QColor ink = coloured ? format.foreground().color() : box->palette().color(QPalette::Text);
            const double c = Style::contrastRatio(ink, base);
            least.texts = std::min(least.texts, c);
            if (coloured)
                least.headings = std::min(least.headings, c);
        }
    return least;
}

QToolButton* button(PluginUI& w, const char* name) { return w.findChild<QToolButton*>(QLatin1String(name)); }

QSpinBox* boxOf(PluginUI& w, const char* row)
{
    auto* r = w.findChild<QWidget*>(QLatin1String(row));
    return r ? r->findChild<QSpinBox*>() : nullptr;
}

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// What the settings panel's value controls hold, by control.
QMap<QString, QString> panelValues(PluginUI& w)
{
    QMap<QString, QString> out;
    QWidget* contents = w.scrollArea->widget();
    int i = 0;
    for (QWidget* c : contents->findChildren<QWidget*>()) {
        const QString key = QStringLiteral("%1 %2 %3").arg(i++).arg(c->metaObject()->className(), c->objectName());
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(c))
            out[key] = spin->text();
        else if (auto* slider = qobject_cast<QAbstractSlider*>(c))
            out[key] = QString::number(slider->value());
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            out[key] = QString::number(combo->currentIndex());
    }
    return out;
}

// The window on the screen at a known place, active, in a mode with its
// filter bound and no run holding its panel.
void openAt(PluginUI& w, int mode, QSize size)
{
    w.resize(size);
    w.move(40, 40);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    pickMode(w, mode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
    ASSERT_TRUE(settles(w));
    // The mode combo keeps the focus the pick gave it: no value control has it.
    w.mainView->setFocus();
    QTest::qWait(50);
}

} // namespace

class HintsRun : public WindowRun {
protected:
    // Starts the window on a small image and runs drive in it.
    void runWindow(const std::function<void(PluginUI&)>& drive)
    {
        const HostImage input = rgba16(96, 64, false);
        Host host(options());
        host.setImage(input);
        Driver driver;
        driver.drive = [&](PluginUI& w) {
            drive(w);
            QCoreApplication::exit(0);
        };
        driver.install();
        runInProcess(host, [&](Host& h) { startWithWindow(h, shapeOf(input)); });
        EXPECT_TRUE(driver.driven);
    }
};

TEST_F(HintsRun, EveryHintIsTranslatedInEveryModeAndLanguageAndThePensSayWhatTheyDo)
{
    runWindow([](PluginUI& w) {
        auto* app = VeltrinApplication::instance();
        QStringList raw;
        for (int mode = 1; mode <= 5; ++mode) {
            pickMode(w, mode);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << mode;
            for (const char* code : kLanguages) {
                app->switchLanguage(QString::fromLatin1(code));
                ASSERT_EQ(app->currentLanguage(), QLatin1String(code));
                for (const Hint& h : hintsOf(w))
                    if (h.text.contains(QLatin1String("_HINT")) || h.text == QLatin1String("startTEXT"))
                        raw << QStringLiteral("%1 mode %2 %3: %4")
                                   .arg(QLatin1String(code))
                                   .arg(mode)
                                   .arg(h.where, h.text);
                // A pen's hint is headed by its caption, in every language.
                if (mode == 1 || mode >= 4)
                    for (const char* pen : {"btnPenRed", "btnPenBlur"}) {
                        QAction* a = button(w, pen)->defaultAction();
                        EXPECT_EQ(heading(a->statusTip()), a->text()) << code << " mode " << mode << " " << pen;
                    }
            }
        }
        raw.removeDuplicates();
        EXPECT_TRUE(raw.isEmpty()) << raw.join(QLatin1Char('\n')).toStdString();

        // Red marks what comes out blurred and blue what stays sharp: in the
        // deblur mode blue gets the sharpening, in the blur modes red the blur.
        app->switchLanguage(QStringLiteral("en"));
        const struct {
            int mode;
            const char* pen;
            const char* caption;
            const char* says;
        } pens[] = {
            {1, "btnPenBlur", "Effect Area", "blue strokes where the sharpening applies"},
            {1, "btnPenRed", "No Effect Area", "red strokes where the image stays as it is"},
            {4, "btnPenRed", "Red Pen", "red strokes where the blur applies"},
            {4, "btnPenBlur", "Blue Pen", "blue strokes where the image stays sharp"},
            {5, "btnPenRed", "Red Pen", "red strokes where the blur applies"},
            {5, "btnPenBlur", "Blue Pen", "blue strokes where the image stays sharp"},
        };
        for (const auto& p : pens) {
            pickMode(w, p.mode);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << p.mode;
            QAction* a = button(w, p.pen)->defaultAction();
            EXPECT_EQ(a->text(), QLatin1String(p.caption)) << p.mode << " " << p.pen;
            EXPECT_TRUE(plain(a->statusTip()).contains(QLatin1String(p.says)))
                << p.mode << " " << p.pen << ": " << plain(a->statusTip()).toStdString();
        }
    });
}

TEST_F(HintsRun, HintHeadingsReadAgainstTheHelpAreaInEveryTheme)
{
    runWindow([](PluginUI& w) {
        // The hints with a heading, from every mode.
        QStringList headed;
        for (int mode = 1; mode <= 5; ++mode) {
            pickMode(w, mode);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000)) << mode;
            for (const Hint& h : hintsOf(w))
                if (h.text.contains(QLatin1String("#18115A"), Qt::CaseInsensitive))
                    headed << h.text;
        }
        headed.removeDuplicates();
        ASSERT_GE(headed.size(), 20);
        pickMode(w, 1);
        // The pointer away from the window: no control it enters sends its tip meanwhile.
        QCursor::setPos(w.frameGeometry().bottomRight() + QPoint(50, 50));
        for (const QString& theme : Style::styleNames()) {
            Style::applyStyle(Style::createStyle(theme), 1.0);
            QTest::qWait(100);
            Contrast least;
            QString worst;
            for (const QString& hint : headed) {
                // What Qt sends when the pointer enters a control with this tip.
                QStatusTipEvent tip(hint);
                QApplication::sendEvent(w.modeCombo, &tip);
                QCoreApplication::processEvents();
                ASSERT_EQ(w.PLtextInfo->toPlainText(), plain(hint));
                const Contrast c = leastContrast(w.PLtextInfo);
                if (c.headings < least.headings)
                    worst = heading(hint);
                least.headings = std::min(least.headings, c.headings);
                least.texts = std::min(least.texts, c.texts);
            }
            std::printf("theme %s: least contrast of the headings %.2f:1 (%s), of all texts %.2f:1\n",
                        qPrintable(theme), least.headings, qPrintable(worst), least.texts);
            EXPECT_GE(least.texts, 4.5) << theme.toStdString() << ": " << worst.toStdString();
            if (theme != Style::defaultStyleName())
                continue;
            for (const QString& hint : headed)
                if (heading(hint) == QLatin1String("Sharpness")) {
                    QStatusTipEvent tip(hint);
                    QApplication::sendEvent(w.modeCombo, &tip);
                    QCoreApplication::processEvents();
                    w.PLtextInfo->grab().save(shotFolder() + QStringLiteral("/hint-%1.png").arg(theme));
                }
        }
        Style::applyStyle(Style::createStyle(Style::defaultStyleName()), 1.0);
    });
}

TEST_F(HintsRun, TheWheelScrollsThePanelOverUnfocusedValuesAndStepsAFocusedOne)
{
    XTestPointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    runWindow([&](PluginUI& w) {
        openAt(w, 1, QSize(700, 500));
        QScrollBar* bar = w.scrollArea->verticalScrollBar();
        QSpinBox* detail = boxOf(w, "apLevelOfDetail");
        ASSERT_NE(detail, nullptr);
        bar->setValue(0);
        w.scrollArea->ensureWidgetVisible(detail);
        QTest::qWait(50);
        const int top = bar->value();
        ASSERT_LT(top, bar->maximum()) << "the panel has nothing left to scroll";
        const QMap<QString, QString> before = panelValues(w);
        pointer.moveTo(centreOf(detail));
        pointer.wheel(-15);
        EXPECT_GT(bar->value(), top);
        EXPECT_EQ(panelValues(w), before);
        EXPECT_FALSE(detail->hasFocus());

        // A field the user clicked into takes the wheel's steps.
        w.scrollArea->ensureWidgetVisible(detail);
        QTest::qWait(50);
        const int value = detail->value();
        const int at = bar->value();
        pointer.moveTo(centreOf(detail));
        pointer.press();
        pointer.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail->hasFocus(); }, 2000));
        pointer.wheel(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return detail->value() == value + 1; }, 2000)) << detail->value();
        EXPECT_EQ(bar->value(), at);
    });
}

TEST_F(HintsRun, ValuesTypedBeyondAFieldsRangeBecomeItsEnd)
{
    runWindow([](PluginUI& w) {
        openAt(w, 1, QSize(1100, 760));
        const auto type = [](QSpinBox* box, const char* text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QLatin1String(text));
            QTest::keyClick(box, Qt::Key_Return);
        };
        QSpinBox* sharpness = boxOf(w, "apSharpness");
        ASSERT_NE(sharpness, nullptr);
        type(sharpness, "100");
        EXPECT_EQ(sharpness->value(), sharpness->maximum());
        EXPECT_EQ(w.findChild<VeltrinParam*>(QStringLiteral("apSharpness"))->value(), sharpness->maximum());
        // On the way to a number in range nothing is cut: 2 then 5 gives 25.
        type(sharpness, "25");
        EXPECT_EQ(sharpness->value(), 25);

        // Motion Blur's distance is a field of another kind of row.
        pickMode(w, 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready(w); }, 10000));
        QSpinBox* distance = boxOf(w, "vDistance");
        ASSERT_NE(distance, nullptr);
        type(distance, "9000");
        EXPECT_EQ(distance->value(), distance->maximum());
    });
}

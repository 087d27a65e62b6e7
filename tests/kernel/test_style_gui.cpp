// The least of the themes and of the window framework.
#include "gui/ClickableLabel.h"
#include "gui/IntAnimation.h"
#include "gui/RobotoFont.h"
#include "gui/VeltrinMessageBox.h"
#include "resources/Resources.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Veltrin;

namespace {
// QApplication keeps references to argc and argv for its whole life, so they are globals and not
// locals of the setup. The name is a writable array because argv holds non-const pointers.
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

// Shares one QApplication among all tests of the suite: widgets and styles need it, and Qt allows
// a single instance at a time. Style settings made by one test are therefore still in force in the
// next.
class StyleGui : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = new QApplication(argc, argv); }
    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
    }
    static QApplication* app;
};
QApplication* StyleGui::app = nullptr;
} // namespace

TEST_F(StyleGui, ThemeNames)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Known modern names pass unchanged, the older names map to their modern counterparts, and
    // whatever is empty or unknown, such as ModernGray, falls back to the dark theme.
    const Case cases[] = {{"", "ModernDarkShadow"},
                          {"Unknown", "ModernDarkShadow"},
                          {"ModernMidShadow", "ModernMidShadow"},
                          {"ModernGray", "ModernDarkShadow"},
                          {"DarkStyle", "ModernDarkShadow"},
                          {"MidStyle", "ModernMidShadow"},
                          {"VeltrinStyle", "ModernLightShadow"},
                          {"ModernStyle", "ModernLightShadow"}};
    for (const Case& c : cases)
        EXPECT_EQ(Style::modernStyleName(c.stored), c.shown) << c.stored;
    // An unknown name still yields a usable style, the plain VeltrinStyle, and not null.
    QStyle* unknown = Style::createStyle("Nope");
    ASSERT_NE(qobject_cast<Style::VeltrinStyle*>(unknown), nullptr);
    EXPECT_EQ(unknown->objectName(), "VeltrinStyle");
    // This style was not handed to applyStyle, so the test still owns it.
    delete unknown;
}

TEST_F(StyleGui, ApplyStyleScaleAndGeneration)
{
    Style::applyStyle(Style::createStyle("ModernDarkShadow"), 1.0);
    EXPECT_TRUE(Style::isModernStyle());
    EXPECT_EQ(Style::styleScale(), 1.0);
    const double automatic = Style::autoStyleScale();
    EXPECT_GE(automatic, 1.0);
    EXPECT_LE(automatic, 3.0);
    // A scale of 0 is not taken literally, as the resulting scale is still at least 1.0. DarkStyle
    // also shows that a dark theme need not count as modern.
    Style::applyStyle(Style::createStyle("DarkStyle"), 0);
    EXPECT_FALSE(Style::isModernStyle());
    EXPECT_GE(Style::styleScale(), 1.0);
    // The widget exists before the style changes and has no parent, so applyStyle has to reach
    // existing top-level widgets to clear the property.
    QWidget w;
    w.setProperty("FakeDisabled", true);
    Style::applyStyle(Style::createStyle("ModernLightShadow"), 1.0);
    EXPECT_FALSE(w.property("FakeDisabled").isValid());
}

TEST_F(StyleGui, ButtonIconProperties)
{
    QToolButton b;
    Style::setButtonIcon(&b, ":/about/close", "None");
    EXPECT_EQ(b.property("veltrinShape").toString(), "None");
    EXPECT_EQ(b.property("veltrinIcon").toString(), ":/about/close");
    // Without a size argument the property stays unset, which differs from holding an empty size.
    EXPECT_FALSE(b.property("veltrinIconSize").isValid());
    Style::setButtonIcon(&b, "x", "AboutButton", QSize(85, 80));
    EXPECT_EQ(b.property("veltrinIconSize").toSize(), QSize(85, 80));
}

TEST_F(StyleGui, ClickableLabelAndIntAnimation)
{
    GUI::ClickableLabel label;
    EXPECT_TRUE(label.testAttribute(Qt::WA_Hover));
    QSignalSpy clicked(&label, &GUI::ClickableLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    GUI::IntAnimation anim;
    anim.setStartValue(10);
    anim.setEndValue(20);
    anim.setDuration(100);
    // valueChanged is overloaded, so the int version has to be picked by type.
    QSignalSpy values(&anim, qOverload<int>(&GUI::IntAnimation::valueChanged));
    // Sets the time by hand without starting the animation, which keeps the test free of real
    // timing. At 55 of 100 ms the value is 15.5, which is cut to 15 and not rounded to 16.
    anim.setCurrentTime(55);
    ASSERT_GE(values.count(), 1);
    EXPECT_EQ(values.last().at(0).toInt(), 15); // int(10 * 0.55 + 10)
}

TEST_F(StyleGui, MessageBoxUnattendedAnswersTheDefault)
{
    VeltrinMessageBox box(QMessageBox::Warning, "T", "Text", QMessageBox::Yes | QMessageBox::No);
    // No one is there to click, so exec must return by itself. With no default set it answers Yes;
    // once No is made the default, the same box answers No.
    EXPECT_EQ(box.exec(), int(QMessageBox::Yes));
    box.setDefaultButton(QMessageBox::No);
    EXPECT_EQ(box.exec(), int(QMessageBox::No));
    EXPECT_EQ(VeltrinMessageBox::critical(nullptr, "T", "Text"), int(QMessageBox::Ok));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(StyleGui, RobotoFromResources)
{
    // The font comes from the library's resources, so they are registered before it is asked for
    // and released after the check.
    registerLibraryResources();
    const QFont f = getRobotoFont();
    EXPECT_EQ(f.family(), "Roboto");
    unregisterLibraryResources();
}

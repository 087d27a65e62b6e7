// The About box: layout facts, its picture, texts, version flip, Escape, web page.
#include "AppFixture.h"
#include "gui/AboutDialog.h"
#include "kernel/ProductIdentity.h"
#include "gui/ClickableLabel.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

using namespace VeltrinTest;

namespace {

// Takes the place of the browser. QDesktopServices calls the handler by its slot name, so open
// must stay a slot taking a QUrl, and the class needs the moc include at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Reads to the end or to the first error, since atEnd() is also true after an error. A bare "&" or
// an unclosed tag fails, and so does plain text without a root element.
bool wellFormed(const QString& html)
{
    QXmlStreamReader xml(html);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

} // namespace

// The language is stored before the start because the application chooses it then; the tests below
// expect English texts until they switch.
class AboutTest : public AppTest {
protected:
    void SetUp() override
    {
        presetSetting(false, "LangNo", "en");
        startApp();
    }
};

TEST_F(AboutTest, LayoutFacts)
{
    About0 about;
    EXPECT_EQ(about.objectName(), "About0");
    EXPECT_EQ(about.size(), QSize(690, 383));
    EXPECT_EQ(about.minimumSize(), QSize(690, 383));
    EXPECT_EQ(about.maximumHeight(), 383);
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(about.testAttribute(Qt::WA_TranslucentBackground));
    const About0::Form& f = about.form();
    EXPECT_EQ(f.picAbout->minimumSize(), QSize(680, 231));
    EXPECT_EQ(f.picAbout->maximumSize(), QSize(680, 231));
    EXPECT_TRUE(f.picAbout->hasScaledContents());
    // The product's picture fills the band between the two text rows.
    const QPixmap picture = f.picAbout->pixmap(Qt::ReturnByValue);
    // The label scales its contents, so a picture at least as large as the label never has to be
    // enlarged.
    EXPECT_GE(picture.width(), 680);
    EXPECT_GE(picture.height(), 231);
    EXPECT_EQ(f.btnClose->size(), QSize(24, 24));
    EXPECT_EQ(f.btnClose->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.btnVeltrin->size(), QSize(85, 80));
    EXPECT_EQ(f.btnVeltrin->iconSize(), QSize(107, 100));
    EXPECT_TRUE(f.btnVeltrin->autoRaise());
    EXPECT_EQ(f.btnVeltrin->property("veltrinShape").toString(), "AboutButton");
    EXPECT_EQ(f.btnVeltrin->property("veltrinIconSize").toSize(), QSize(85, 80));
    // An invalid QVariant means the property was never set: the icon size override belongs to the
    // other button alone.
    EXPECT_FALSE(f.btnClose->property("veltrinIconSize").isValid());
    EXPECT_FALSE(f.btnVeltrin->icon().isNull());
    EXPECT_FALSE(f.btnClose->icon().isNull());
    int l, t, r, b;
    f.baseLayout->getContentsMargins(&l, &t, &r, &b);
    EXPECT_EQ(QList<int>({l, t, r, b}), QList<int>({1, 1, 9, 9}));
    EXPECT_EQ(about.font().pixelSize(), 13);
    EXPECT_EQ(f.txtName->font().pixelSize(), 25);
    EXPECT_EQ(f.txtName->font().weight(), 75);
    EXPECT_EQ(f.txtVersion->font().pixelSize(), 11);
    EXPECT_EQ(f.txtCopyright->font().pixelSize(), 11);
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(244, 244, 244));
    // Leaves a picture of the box in the working directory; no check depends on it.
    about.grab().save(QDir::currentPath() + "/about-box.png");
}

TEST_F(AboutTest, FontsFollowTheInterfaceScale)
{
    auto* style = qobject_cast<Veltrin::Style::VeltrinStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    style->setScale(1.5);
    About0 about;
    // 25 * 1.5 = 37.5, rounded up to 38 pixels; the base font goes from 13 to 19.5 and so to 20.
    // The scale is set before the box is built.
    EXPECT_EQ(about.form().txtName->font().pixelSize(), 38);
    EXPECT_EQ(about.font().pixelSize(), qRound(13 * 1.5));
    style->setScale(1.0);
}

TEST_F(AboutTest, TextsAreEscapedAndWellFormed)
{
    // An empty first part leaves the product name alone, with no span and no leading space.
    EXPECT_EQ(About0::productLine("", "Lumidor AI"), "Lumidor AI");
    const QString line = About0::productLine("A<B & \"C\"", "Lumidor <AI>");
    EXPECT_TRUE(wellFormed(line)) << line.toStdString();
    // Both parts are escaped one by one, while the span around the first stays real markup.
    EXPECT_TRUE(line.contains("A&lt;B &amp; &quot;C&quot;</span> Lumidor &lt;AI&gt;"));
    About0 about;
    EXPECT_TRUE(wellFormed(about.form().txtName->text()));
    EXPECT_TRUE(about.form().txtName->text().contains("VELTRIN</span> Lumidor AI"));

    // Equal years shrink to one; different years become a range.
    EXPECT_EQ(About0::yearsLine(2026, 2026), QString::fromUtf8("Copyright © 2026 VELTRIN. All rights reserved."));
    EXPECT_EQ(About0::yearsLine(2010, 2026),
              QString::fromUtf8("Copyright © 2010-2026 VELTRIN. All rights reserved."));
    app->switchLanguage("de");
    // The line is translated at each call, so it follows the switch at once.
    EXPECT_EQ(About0::yearsLine(2010, 2026),
              QString::fromUtf8("Copyright © 2010-2026 VELTRIN. Alle Rechte vorbehalten."));
    // Built after the switch, so its version text carries the German, capitalised word.
    About0 german;
    EXPECT_EQ(german.form().txtVersion->text(), "Version " + Veltrin::productBuildVersion());
}

TEST_F(AboutTest, VersionFlipsWithBuildDate)
{
    About0 about;
    Veltrin::GUI::ClickableLabel* version = about.form().txtVersion;
    const QString versionLine = "version " + Veltrin::productBuildVersion();
    EXPECT_EQ(version->text(), versionLine);
    QTest::mouseClick(version, Qt::LeftButton);
    const QString build = version->text();
    EXPECT_TRUE(build.startsWith("build ")) << build.toStdString();
    // mid(6) skips "build " and leaves the ISO date. The expected date is in local time, so the
    // box must convert the build time in the same way.
    EXPECT_EQ(build.mid(6), QDateTime::fromSecsSinceEpoch(Veltrin::buildDate()).date().toString(Qt::ISODate));
    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_EQ(version->text(), versionLine);
}

TEST_F(AboutTest, EscapeKeepsItOpenCloseButtonAccepts)
{
    About0 about;
    about.show();
    // QDialog would normally close on Escape and on close(); the box has to stay visible after
    // both, and only its own button ends it.
    QTest::keyClick(&about, Qt::Key_Escape);
    about.close(); // a close request of the window system
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(about.form().btnClose, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
    // Nobody clicks here, so a call that waited for a user would hang the test.
    EXPECT_EQ(showAboutDialog(nullptr), QDialog::Accepted); // unattended run
}

TEST_F(AboutTest, WebPageInTheKeptLanguage)
{
    UrlCatcher catcher;
    // Takes over https links for the whole process, so no real browser opens.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    app->switchLanguage("fr");
    About0 about;
    app->switchLanguage("de"); // the box keeps the language it was built with
    QTest::mouseClick(about.form().btnVeltrin, Qt::LeftButton);
    // The handler is removed before the catcher goes out of scope and before any check can leave
    // the test.
    QDesktopServices::unsetUrlHandler("https");
    // Must be fatal, because the next line reads the first entry.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(), Veltrin::makerSiteUrl() + "/fr/lumidor/index.php?utm_source=about");
}

#include "test_about_box.moc"

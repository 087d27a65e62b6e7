// The news button, list and entries: the blinking highlight as the theme is
// asked to paint it, fonts at the interface scale, the order of the list, and
// links and markup from the feed that must do nothing.
#include "AppFixture.h"
#include "gui/NewsWidgets.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/VeltrinStyle.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

using namespace Veltrin::GUI;
using VeltrinTest::AppTest;
using VeltrinTest::presetSetting;

namespace {

// Records what the news button asks the theme to draw.
class SpyStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style, which draws everything but the news button.
    SpyStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == ComplexControl(Veltrin::Style::CC_NewsButton)) {
            const auto* news = qstyleoption_cast<const Veltrin::Style::NewsButtonStyleOption*>(option);
            // A missing option or one of another type is recorded as not highlighted. The call
            // then returns without the base style, which does not know this control.
            highlights.push_back(news && news->checked);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // Mutable because drawing is const. Each paint of the button adds one entry, the latest at the
    // back.
    mutable std::vector<bool> highlights;
};

// Registers itself for five schemes, so an address handed to QDesktopServices arrives in open()
// and no outside program starts. The handler is called by its name, which is why open() has to be
// a slot of a Q_OBJECT class.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        for (const char* s : {"file", "http", "https", "javascript", "data"})
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    ~UrlCatcher() override
    {
        // The registrations are global and would otherwise point to a destroyed object.
        for (const char* s : {"file", "http", "https", "javascript", "data"})
            QDesktopServices::unsetUrlHandler(s);
    }
    // The addresses that got through, in the order they were opened.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// The markup in the description lets the list be tested with rich text; the read mark keeps its
// default.
NotificationPtr news(const char* title, const QDateTime& time, const char* link = "")
{
    auto n = std::make_shared<Notification>();
    n->title = title;
    n->time = time;
    n->link = link;
    n->description = "Text with <b>markup</b>";
    return n;
}

class NewsWidgetsTest : public AppTest {};

} // namespace

TEST_F(NewsWidgetsTest, HighlightFollowsTheAnimation)
{
    startApp();
    SpyStyle spy;
    NewsButton button(nullptr, QSize(24, 24));
    // setStyle() does not take ownership, so the spy is declared before the button and outlives
    // it.
    button.setStyle(&spy);
    button.resize(40, 40);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_EQ(button.toolTip(), "Notifications");
    // Moves the animation to a time and returns the highlight of the paint that follows. repaint()
    // paints at once, while update() would only queue it and leave the list empty here.
    auto paintAt = [&](int ms) {
        button.animation().setCurrentTime(ms);
        spy.highlights.clear();
        button.repaint();
        return !spy.highlights.empty() && spy.highlights.back();
    };
    button.setState(NewsContainer::Unread);
    EXPECT_TRUE(button.isBlinking());
    // Paused only after setState() has started it, so that the time stands where paintAt() puts
    // it.
    button.animation().pause();
    // On for about three quarters of each 2000 ms cycle.
    const struct {
        int ms;
        bool on;
    } table[] = {{0, false}, {200, false}, {300, true}, {1000, true}, {1700, true}, {1800, false}, {1999, false}};
    for (const auto& t : table)
        EXPECT_EQ(paintAt(t.ms), t.on) << t.ms;
    // Disabled: never highlighted, although unread.
    button.setEnabled(false);
    for (int ms : {300, 1000, 1500})
        EXPECT_FALSE(paintAt(ms)) << ms;
    button.setEnabled(true);
    // The highlight returns without another setState(): disabling hides it but does not forget the
    // unread state.
    EXPECT_TRUE(paintAt(400));
    button.setState(NewsContainer::NoUnread);
    EXPECT_FALSE(button.isBlinking());
    spy.highlights.clear();
    button.repaint();
    EXPECT_FALSE(spy.highlights.back());
}

TEST_F(NewsWidgetsTest, ListNewestFirstFontsAndSafeLinks)
{
    startApp();
    auto* style = qobject_cast<Veltrin::Style::VeltrinStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    // Set before the list is created; the pixel sizes 18 and 16 expected below hold for this
    // scale.
    style->setScale(1.25);
    UrlCatcher catcher;
    auto container = std::make_shared<NewsContainer>();
    const QDateTime t0(QDate(2026, 12, 1), QTime(9, 0));
    // Filled out of order, with keys that rise with the times, so that newest first has to come
    // from the list and not from the order of insertion.
    container->items()[1] = news("Oldest", t0, "https://news.example.test/old");
    container->items()[3] = news("Newest <script>x</script>", t0.addDays(2), "javascript:alert(1)");
    container->items()[2] = news("Middle", t0.addDays(1), "file:///etc/passwd");
    container->items()[4] = nullptr; // read, not downloaded this time
    container->items()[2]->description =
        "<img src=\"file:///etc/hosts\"><p style=\"background-image: url(file:///x)\">Body</p>";
    int changed = 0;
    // Connected before the list exists, so that a signal sent while it is built or shown is
    // counted.
    QObject::connect(container.get(), &NewsContainer::newsChanged, [&] { ++changed; });

    NewsWidgetsContainer list(container, nullptr);
    list.resize(360, 420);
    list.show();
    QTest::qWait(20);
    EXPECT_EQ(changed, 1) << "showing the list marks every item read";
    for (const auto& [key, item] : container->items())
        if (item)
            EXPECT_TRUE(item->read);
    // The flag tells that there are read marks still to be stored.
    EXPECT_TRUE(container->saveFlag());

    // Four keys but three rows: the null entry gets none.
    ASSERT_EQ(list.listLayout()->count(), 3);
    auto entry = [&](int i) { return qobject_cast<NewsItem*>(list.listLayout()->itemAt(i)->widget()); };
    ASSERT_TRUE(entry(0) && entry(2));
    EXPECT_TRUE(entry(0)->titleLabel()->text().contains("Newest &lt;script&gt;"));
    EXPECT_TRUE(entry(2)->titleLabel()->text().contains("Oldest"));
    EXPECT_EQ(entry(0)->titleLabel()->font().pixelSize(), 18);
    EXPECT_EQ(entry(0)->descriptionLabel()->font().pixelSize(), 16);
    EXPECT_FALSE(entry(1)->descriptionLabel()->text().contains("img", Qt::CaseInsensitive));
    EXPECT_FALSE(entry(1)->descriptionLabel()->text().contains("file:"));
    // The text and its paragraph survive. The match begins at ">" because the opening tag may
    // still carry attributes.
    EXPECT_TRUE(entry(1)->descriptionLabel()->text().contains(">Body</p>"))
        << entry(1)->descriptionLabel()->text().toStdString();
    EXPECT_EQ(entry(2)->dateLabel()->text(), QLocale(QLocale::English).toString(t0.date(), QLocale::ShortFormat));
    list.grab().save(QDir(LUMIDOR_BINARY_DIR).filePath("screenshots/news_list.png"));

    // Only http and https links open; the labels never open links by themselves.
    for (int i = 0; i < 3; ++i) {
        // With this off, QLabel emits linkActivated instead of opening the address, and the entry
        // can decide by scheme.
        EXPECT_FALSE(entry(i)->titleLabel()->openExternalLinks());
        // Emitted by hand in place of a click. The first two addresses are refused and the third
        // opens; with the data: link below that makes one caught address out of four.
        emit entry(i)->titleLabel()->linkActivated(QString(i == 0   ? "javascript:alert(1)"
                                                           : i == 1 ? "file:///etc/passwd"
                                                                    : "https://news.example.test/old"));
    }
    emit entry(0)->descriptionLabel()->linkActivated("data:text/html,<b>x</b>");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl("https://news.example.test/old"));

    // A quote in a link cannot leave the attribute.
    NewsItem quoted(news("Q", t0, "https://x.test/\" onclick=\"y"), nullptr);
    // Both quotes arrive as &quot;, so the only real quote is the one that closes the attribute at
    // the end of the expected text.
    EXPECT_TRUE(quoted.titleLabel()->text().contains("https://x.test/&quot; onclick=&quot;y\""));
    // The style belongs to the application, so the scale is put back.
    style->setScale(1.0);
}

#include "test_news_widgets.moc"

// The news feed against a local HTTP server: merging, read state, the bounds
// on redirects and size, and the cases in which no request may be sent.
#include "AppFixture.h"
#include "LocalHttpServer.h"
#include "gui/NewsFeed.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

using namespace Veltrin::GUI;
using VeltrinTest::AppTest;
using VeltrinTest::presetSetting;

namespace {

// Small RSS documents built from strings are served by a local HTTP server, and a Notifications
// object downloads them into its container, whose items, signals and requests are then compared
// with what each answer should give. The object takes its address from the settings, so a test
// sets the answers and the endpoint before it creates one. Read times pass from one object to the
// next through the application's settings, stored per language. The parser tests need neither
// server nor application: they call parseNewsFeed() directly and compare its result with fixed
// values or with feedparser.
QByteArray item(const char* title, const char* date, const char* link = "https://example.test/a")
{
    return QByteArray("<item><title>") + title + "</title><link>" + link +
           "</link><description>d</description><pubDate>" + date + "</pubDate></item>\n";
}

QByteArray feed(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>News</title>\n" + items +
           "</channel></rss>\n";
}

// The three times ascend, and the container is ordered by time, so the expected lists read A, B,
// C. A has a one-digit day and a numeric zone, the others a two-digit day and GMT, so both
// spellings pass through every merge.
const QByteArray itemA = item("A", "Mon, 7 Dec 2026 10:00:00 +0000");
const QByteArray itemB = item("B", "Tue, 08 Dec 2026 11:30:00 GMT");
const QByteArray itemC = item("C", "Wed, 09 Dec 2026 12:00:00 GMT");

class NewsTest : public AppTest {
protected:
    static void SetUpTestSuite()
    {
        AppTest::SetUpTestSuite();
        // Fixes the zone, so that a step going through local time gives the same result on each
        // machine.
        qputenv("TZ", "UTC");
    }
    // The application first: the servers' sockets need its event loop.
    void SetUp() override
    {
        startApp();
        // Either outcome ends the wait, so a run with NoInternet set does not hang here until the
        // timeout.
        ASSERT_TRUE(QTest::qWaitFor([this] { return app->isNetworkReady() || app->noInternet(); }, 10000));
        // Read times left by an earlier test would make items start as read, and no Unread state
        // would be signalled.
        app->settings().remove("Components");
        serverPtr = std::make_unique<LocalHttpServer>();
    }
    // Has no effect on a Notifications object that already exists; call it before creating one.
    void setEndpoint(const QByteArray& endpoint) { app->settings().setValue("NewsFeedEndpoint", QString(endpoint)); }
    void TearDown() override
    {
        // The order matters: the feed object uses both the server and the application's settings,
        // and the server's sockets need the application's event loop, so the application goes
        // last.
        news.reset();
        serverPtr.reset();
        AppTest::TearDown();
        presetSetting(false, "NewsFeedEndpoint", QVariant());
        presetSetting(false, "NoInternet", QVariant());
        presetSetting(false, "Components", QVariant());
    }
    // Runs one download to its end.
    void download()
    {
        // qWaitFor() tests its condition before it waits, so this relies on onTimer() having
        // marked the download as running by the time it returns.
        news->onTimer();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !news->isDownloading(); }, 10000));
    }
    // Lists the titles from oldest to newest, with "+" after a read one. A key without an item
    // shows as "null", so a leftover entry makes the comparison fail instead of crashing.
    QStringList titles() const
    {
        QStringList out;
        for (const auto& [key, n] : news->container()->items())
            out << (n ? n->title + (n->read ? "+" : "") : "null");
        return out;
    }
    std::unique_ptr<LocalHttpServer> serverPtr;
    std::unique_ptr<Notifications> news;
};

} // namespace

TEST_F(NewsTest, MergeStateAndReadState)
{
    LocalHttpServer& server = *serverPtr;
    server.setAnswer("/feed", {200, feed(itemA + itemB), {}});
    setEndpoint(server.url("/feed"));
    news = std::make_unique<Notifications>();
    QSignalSpy state(news.get(), &Notifications::stateChanged);
    // The constructor starts the first download without a timer call. The request count is part of
    // the condition because isDownloading() alone could be false before the request has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests == 1 && !news->isDownloading(); }, 10000));
    EXPECT_EQ(titles(), (QStringList{"A", "B"}));
    ASSERT_EQ(state.size(), 1);
    EXPECT_EQ(state[0][0].toInt(), NewsContainer::Unread);
    EXPECT_EQ(server.paths, QList<QByteArray>{"/feed"});

    // No change: newsChanged again, no second stateChanged.
    QSignalSpy changed(news->container().get(), &NewsContainer::newsChanged);
    download();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(state.size(), 1);

    // Reading them all: one flip back; a read item that leaves the feed is
    // dropped, an unread one stays.
    ASSERT_TRUE(news->container()->markAllRead());
    emit news->container()->newsChanged();
    ASSERT_EQ(state.size(), 2);
    EXPECT_EQ(state[1][0].toInt(), NewsContainer::NoUnread);
    // A is read and missing from this answer, so it goes; B keeps its read mark although it is
    // downloaded again; C is new and unread. The next answer lacks C, which stays because nobody
    // has read it.
    server.setAnswer("/feed", {200, feed(itemB + itemC), {}});
    download();
    EXPECT_EQ(titles(), (QStringList{"B+", "C"}));
    server.setAnswer("/feed", {200, feed(itemB), {}});
    download();
    EXPECT_EQ(titles(), (QStringList{"B+", "C"}));

    // Marked read after a download that changed nothing: still written back.
    news->container()->markAllRead();
    // The settings are looked at only once the object is gone, so a write made as late as its
    // destructor counts too.
    news.reset();
    const auto group = app->settings("Components/Notifications/en");
    // Two keys for two read items: the entries are numbered from 1 in order of time, each holding
    // milliseconds since the epoch, with no extra key for their number.
    EXPECT_EQ(group.childKeys().size(), 2);
    EXPECT_EQ(group.value("1").toULongLong(), 1796729400000ull); // B, 8 Dec 2026 11:30 UTC
    EXPECT_EQ(group.value("2").toULongLong(), 1796817600000ull); // C

    // The next run knows B and C as read: nothing blinks.
    news = std::make_unique<Notifications>();
    QSignalSpy state2(news.get(), &Notifications::stateChanged);
    // Four requests came from the first object, one at its start and three from download(); the
    // fifth is the new object's own first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests == 5 && !news->isDownloading(); }, 10000));
    EXPECT_EQ(titles(), QStringList{"B+"}) << "C, known as read and gone from the feed, is forgotten";
    EXPECT_TRUE(state2.isEmpty());

    // Another language has its own read state.
    app->switchLanguage("de");
    // The switch alone causes the sixth request. B was read in English only, so it comes back
    // unread and the state changes once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests == 6 && !news->isDownloading(); }, 10000));
    EXPECT_EQ(titles(), QStringList{"B"});
    EXPECT_EQ(state2.size(), 1);
    news.reset();
    // C was forgotten in the last English run, which leaves B's time alone. Nothing was marked
    // read in German, so that group stays empty.
    EXPECT_EQ(app->settings("Components/Notifications/en").childKeys().size(), 1);
    EXPECT_TRUE(app->settings("Components/Notifications/de").childKeys().isEmpty());
}

TEST_F(NewsTest, RedirectsAndFailuresStayQuiet)
{
    LocalHttpServer& server = *serverPtr;
    server.setAnswer("/feed", {200, feed(itemA), {}});
    // r0 -> r1 -> ... -> r4 -> feed: five redirects; r7 -> ... -> r12 -> feed: six.
    for (int i = 0; i < 13; ++i)
        server.setAnswer("/r" + QByteArray::number(i), {302, {}, "/r" + QByteArray::number(i + 1)});
    // Set after the loop to replace its answer for /r4, which would have led on to /r5. This
    // target is an absolute address, while the others are relative paths.
    server.setAnswer("/r4", {301, {}, server.url("/feed")});
    server.setAnswer("/r12", {302, {}, "/feed"});
    // The body is a valid feed, so only the status can be the reason for ignoring it.
    server.setAnswer("/error", {500, feed(itemB), {}});
    // A complete item comes first and the padding takes the body past a million bytes: an answer
    // that is too large must not be merged even in part.
    server.setAnswer("/big", {200, feed(itemC + QByteArray(1100000, ' ')), {}});
    server.setAnswer("/script", {302, {}, "file:///etc/passwd"});
    setEndpoint("");
    news = std::make_unique<Notifications>();
    // The absence of a request cannot be waited for, so the event loop gets a fixed time in which
    // one would have shown up.
    QTest::qWait(50);
    EXPECT_EQ(server.requests, 0) << "no endpoint: no request";
    news.reset();
    setEndpoint("file:///etc/hostname");
    news = std::make_unique<Notifications>();
    QTest::qWait(50);
    EXPECT_FALSE(news->isDownloading()) << "only web addresses are fetched";

    const struct {
        const char* path;
        // Requests the server sees, the first one included: /r0 to /r4 and then /feed make 6. From
        // /r7 the six requests are /r7 to /r12, and the seventh, for /feed, is never sent.
        int requests;
        // Whether the single item of /feed ends up in the container.
        bool merged;
    } cases[] = {
        {"/r0", 6, true},  // five redirects pass
        {"/r7", 6, false}, // a sixth does not
        {"/missing", 1, false}, {"/error", 1, false}, {"/big", 1, false}, {"/script", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The old object goes before the counter is cleared, so that none of its requests can be
        // counted for this case.
        news.reset();
        server.requests = 0;
        // The address comes from the setting: a new object per endpoint.
        app->settings().setValue("NewsFeedEndpoint", QString(server.url(c.path)));
        news = std::make_unique<Notifications>();
        // Gives the download time to begin, as the wait below would otherwise be met at once. The
        // second pause leaves room for a request too many to arrive before the count is compared.
        QTest::qWait(20);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !news->isDownloading(); }, 10000));
        QTest::qWait(20);
        EXPECT_EQ(server.requests, c.requests);
        EXPECT_EQ(news->container()->items().size(), c.merged ? 1u : 0u);
    }
}

TEST_F(NewsTest, HttpsNeverRedirectsToHttp)
{
    LocalHttpServer& server = *serverPtr;
    QTemporaryDir dir;
    QProcess openssl;
    // Makes a self-signed certificate for one day. The address is given as subjectAltName because
    // the client checks the host it connects to against it, and -nodes leaves the key without a
    // passphrase, so that QSslKey can read it.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir.filePath("key.pem"), "-out",
                              dir.filePath("cert.pem")});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile certFile(dir.filePath("cert.pem")), keyFile(dir.filePath("key.pem"));
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    const QSslCertificate cert(&certFile);
    const QSslKey key(&keyFile, QSsl::Rsa);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(cert);
    // The default configuration applies to the whole process and must be in place before the feed
    // object connects; without the added certificate the TLS handshake would fail and both
    // redirect cases would end early.
    QSslConfiguration::setDefaultConfiguration(config);

    LocalHttpServer secure;
    secure.useTls(cert, key);
    secure.setAnswer("/feed", {200, feed(itemA), {}});
    secure.setAnswer("/same", {302, {}, "/feed"});
    secure.setAnswer("/down", {302, {}, server.url("/feed")});
    server.setAnswer("/feed", {200, feed(itemA), {}});
    setEndpoint(secure.url("/same"));
    news = std::make_unique<Notifications>();
    // Two requests, /same and then /feed on the same server. This shows that TLS works, so the
    // refusal below cannot be a mere connection failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return secure.requests == 2 && !news->isDownloading(); }, 10000));
    EXPECT_EQ(news->container()->items().size(), 1u) << "https to https is followed";

    news.reset();
    app->settings().setValue("NewsFeedEndpoint", QString(secure.url("/down")));
    news = std::make_unique<Notifications>();
    // The counter runs on from the two requests above, so 3 means that /down was asked for once.
    // The plain server must still stand at 0 after the extra wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return secure.requests == 3 && !news->isDownloading(); }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(server.requests, 0);
    EXPECT_TRUE(news->container()->items().empty());
}

TEST_F(NewsTest, NoInternetSendsNothing)
{
    // SetUp() has already started an application without the setting. It is stopped and started
    // again so that NoInternet is there from the start, and the server is made anew under the new
    // application.
    stopApp();
    serverPtr.reset();
    presetSetting(false, "NoInternet", true);
    startApp();
    ASSERT_TRUE(app->noInternet());
    LocalHttpServer server;
    server.setAnswer("/feed", {200, feed(itemA), {}});
    setEndpoint(server.url("/feed"));
    news = std::make_unique<Notifications>();
    // Creation, timer and language switch each lead to a download in the other tests; here all
    // three are tried and none may reach the server.
    news->onTimer();
    app->switchLanguage("fr");
    QTest::qWait(100);
    EXPECT_EQ(server.requests, 0);
    // The server is local to this body and is destroyed before TearDown() runs, so the feed object
    // has to go first.
    news.reset();
}

// ---- the parser -------------------------------------------------------------

TEST(NewsParser, ItemsDatesAndDuplicates)
{
    const auto map = parseNewsFeed(feed(item("first", "Mon, 7 Dec 2026 10:00:00 +0000") +
                                        item("second", "Mon, 07 Dec 2026 10:00:00 +0200") +
                                        item("iso", "2026-12-07T10:00:00Z") + "<item><title>no date</title></item>" +
                                        item("nested &lt;b&gt;", "Fri, 11 Dec 2026 09:05:07 GMT")));
    // Five items give two entries. "first" and "second" share the key for 10:00, as the +0200 does
    // not shift the time, and neither the ISO date nor the missing one yields an entry.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->second->title, "second") << "the later item with the same time replaces the earlier";
    // Entities are decoded, so a title is plain text that may contain angle brackets; whoever
    // displays it as rich text has to escape it.
    EXPECT_EQ(std::prev(map.end())->second->title, "nested <b>");
    EXPECT_EQ(parseNewsDate("Mon, 7 Dec 2026 10:00:00 +0000").time(), QTime(10, 0));
    EXPECT_FALSE(parseNewsDate("7 Dec 2026").isValid());
    // Malformed XML ends parsing; items completed before stay.
    const auto cut = parseNewsFeed(feed(itemA) + "<item><title>x</title><pubDate>Tue, 08 Dec 2026 11:30:00");
    EXPECT_EQ(cut.size(), 1u);
}

// Titles, links and times agree with feedparser on the fixtures (TZ=UTC).
TEST(NewsParser, AgreesWithFeedparser)
{
    // Set before the child processes start, since they inherit it: both parsers then work in the
    // same zone.
    qputenv("TZ", "UTC");
    QProcess probe;
    // Tries the import by itself, so that a missing module is reported as such and not as a
    // difference in the results.
    probe.start("/usr/bin/python3", {"-c", "import feedparser"});
    ASSERT_TRUE(probe.waitForFinished(20000));
    ASSERT_EQ(probe.exitCode(), 0) << "python3-feedparser is missing (scripts/setup.sh)";
    const QDir fixtures(LUMIDOR_SOURCE_DIR "/tests/kernel/news");
    const QStringList files = fixtures.entryList({"*.xml"});
    // Without fixtures the loop would compare nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    // Prints one line per dated entry in the form built below: milliseconds, title and link,
    // separated by tabs. Entries without a usable date are left out, as parseNewsFeed() leaves
    // them out.
    const char* script =
        "import calendar, feedparser, sys\n"
        "for e in feedparser.parse(sys.argv[1]).entries:\n"
        "    t = e.get('published_parsed')\n"
        "    if t: print('%d\\t%s\\t%s' % (calendar.timegm(t) * 1000, e.get('title', ''), e.get('link', '')))\n";
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(fixtures.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList ours;
        for (const auto& [key, n] : parseNewsFeed(f.readAll()))
            ours << QString("%1\t%2\t%3").arg(key).arg(n->title, n->link);
        QProcess python;
        python.start("/usr/bin/python3", {"-c", script, fixtures.filePath(name)});
        ASSERT_TRUE(python.waitForFinished(20000));
        QStringList theirs = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // feedparser keeps the order of the document and the map that of the times, so both lists
        // are sorted as text before they are compared.
        std::sort(theirs.begin(), theirs.end());
        std::sort(ours.begin(), ours.end());
        EXPECT_EQ(ours, theirs);
    }
}

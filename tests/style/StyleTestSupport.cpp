/*
 * Runs the style tests on one long-lived application object that logs style calls, and records
 * Qt's messages. SetUpTestSuite creates the application and registers the resources; SetUp then
 * resets settings, screen size, theme and log before each test. A MessageCapture sends messages
 * through a static handler into one global list guarded by one mutex, so captures must not
 * overlap: a second one would empty the list of the first.
 */
#include "StyleTestSupport.h"

#include "resources/Resources.h"
#include "style/StyleServices.h"

#include <QFile>
#include <QStyle>

namespace {
QMutex g_messagesMutex;
QList<QPair<QtMsgType, QString>> g_messages;
MessageCapture* g_capture = nullptr;
// QApplication keeps a reference to argc and needs argv for as long as it lives, so both have
// static storage.
int g_argc = 1;
char g_arg0[] = "style-test";
char* g_argv[] = {g_arg0, nullptr};
} // namespace

TestApp* StyleAppTest::app = nullptr;

TestApp::TestApp(int& argc, char** argv) : QApplication(argc, argv) {}

QVariant TestApp::settingValue(const QString& key, const QVariant& defaultValue)
{
    return settings.value(key, defaultValue);
}

void TestApp::setStyleScale(double s)
{
    calls << QStringLiteral("setStyleScale %1 under %2").arg(s).arg(style()->objectName());
    scale = s;
}

void TestApp::emitStyleChanged() { calls << QStringLiteral("styleChanged under %1").arg(style()->objectName()); }

void StyleAppTest::SetUpTestSuite()
{
    // gtest calls this once per derived suite, but a process can hold just one QApplication, so
    // later suites reuse the first.
    if (app)
        return;
    app = new TestApp(g_argc, g_argv);
    Veltrin::registerLibraryResources();
}

void StyleAppTest::SetUp()
{
    app->settings.clear();
    Veltrin::Style::setScreenSizeOverride(QSize(2560, 1440));
    Veltrin::Style::applyStyle(Veltrin::Style::createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    // Cleared last, so that calls logged while the theme is applied stay out of the test's log.
    app->calls.clear();
}

void StyleAppTest::TearDown() { Veltrin::Style::setScreenSizeOverride(QSize()); }

MessageCapture::MessageCapture()
{
    QMutexLocker lock(&g_messagesMutex);
    g_messages.clear();
    g_capture = this;
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(m_previous);
    QMutexLocker lock(&g_messagesMutex);
    g_capture = nullptr;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&g_messagesMutex);
    g_messages.append({type, text});
}

QStringList MessageCapture::messages() const
{
    QMutexLocker lock(&g_messagesMutex);
    QStringList out;
    for (const auto& m : g_messages)
        out << m.second;
    return out;
}

QStringList MessageCapture::warnings() const
{
    QMutexLocker lock(&g_messagesMutex);
    QStringList out;
    for (const auto& m : g_messages)
        if (m.first == QtWarningMsg || m.first == QtCriticalMsg || m.first == QtFatalMsg)
            out << m.second;
    return out;
}

bool MessageCapture::contains(const QString& text) const
{
    // messages() locks the mutex and returns a copy; holding the lock here as well would hang,
    // since QMutex is not recursive.
    for (const QString& m : messages())
        if (m.contains(text))
            return true;
    return false;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&g_messagesMutex);
    g_messages.clear();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

QImage blankImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QRect paintedBounds(const QImage& image, const QRect& within)
{
    QRect bounds;
    // The intersection keeps pixel() inside the image: of an area spanning 5 to 20 in a 10 x 10
    // image, only 5 to 9 is scanned.
    const QRect area = within.isNull() ? image.rect() : within & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

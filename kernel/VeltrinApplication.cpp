#include "kernel/VeltrinApplication.h"

#include "kernel/InterfaceLanguage.h"
#include "kernel/Locations.h"
#include "kernel/RunLogFile.h"
#include "kernel/SettingsFiles.h"
#include "kernel/Logger.h"
#include "kernel/PoolThreads.h"
#include "kernel/ProductIdentity.h"
#include "platform/MemoryReserve.h"
#include "resources/Resources.h"
#include "style/StyleServices.h"

#include <QClipboard>
#include <QDebug>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <mutex>
#include <new>

using namespace Veltrin;

namespace {

std::mutex g_handOverMutex;
std::function<void()> g_handOver;
std::atomic<MessageBoxRunner> g_messageBox{nullptr};

QString languageOfRunningApplication()
{
    VeltrinApplication* app = VeltrinApplication::instance();
    return app ? app->currentLanguage() : QString();
}

// The TLS library's start takes this much address space at its peak; it ends
// the process where its own allocations fail, so with less room it is left
// to the first secure connection.
constexpr std::size_t kSslWarmUpRoom = std::size_t(32) << 20;

void warmUpSsl()
{
    qCDebug(logKernel(), "VeltrinApplication ctor: ssl init\n");
    try {
        (void)QSslConfiguration::defaultConfiguration();
    } catch (const std::bad_alloc&) {
        // Only a warm-up: the first connection starts the library again.
    }
    qCDebug(logKernel(), "VeltrinApplication ctor: ssl done\n");
}

} // namespace

VeltrinApplication::VeltrinApplication(int& argc, char** argv, const QString& productName)
    : QApplication(argc, argv),
      m_userSettings(openSettingsStore(QSettings::UserScope, productName, &m_unreadSettingsFiles)),
      m_store(m_userSettings.get())
{
    qCDebug(logKernel(), "VeltrinApplication ctor %s", qUtf8Printable(productBuildVersion()));
    if (productKind() == 2) {
        // The stand-alone edition logs each run to a file of its own; the
        // plug-in edition logs to the file that the host bridge chose.
        try {
            setLogFileName(nextRunLogFile(Locations::writable(Locations::Log)).toUtf8().constData());
        } catch (const std::exception& e) {
            qCWarning(logKernel(), "No per-run log file: %s", e.what());
        }
    }

    qCDebug(logKernel(), "VeltrinApplication ctor: init logger\n");
    initLogger();
    qCDebug(logKernel(), "VeltrinApplication ctor: logger done\n");
    for (const QString& file : m_unreadSettingsFiles)
        logUnreadSettingsFile(file);

    qCDebug(logKernel(), "VeltrinApplication ctor: init qrc\n");
    registerLibraryResources();
    registerStyleResources();
    qCDebug(logKernel(), "VeltrinApplication ctor: qrc done\n");

    qCDebug(logKernel(), "VeltrinApplication ctor: init translations\n");
    installTranslator(&m_qtTranslator);
    installTranslator(&m_libraryTranslator);
    installTranslator(&m_productTranslator);
    qCDebug(logKernel(), "VeltrinApplication ctor: translations done\n");

    setInterfaceLanguageSource(&languageOfRunningApplication);
    qCDebug(logKernel(), "VeltrinApplication ctor: set lang\n");
    readLanguageOverrides();
    QString lang = m_store.value(QStringLiteral("LangNo"), QString()).toString();
    if (lang.isEmpty())
        lang = QString::fromLatin1(systemLanguage());
    switchLanguage(lang.toLower());
    qCDebug(logKernel(), "VeltrinApplication ctor: lang done\n");

    setOrganizationName(Veltrin::organizationName());
    setOrganizationDomain(QStringLiteral("veltrin.com"));
    setApplicationName(productName);
    setQuitOnLastWindowClosed(false);
    // The icon's images are converted on the pool's threads. Without one
    // the object is refused, unless a thread was lost: then its end would
    // wait for that thread, so it stays, and the host call refuses to run.
    if (keepPoolThreads()) {
        m_windowIcon = loadApplicationIcon();
        setWindowIcon(m_windowIcon);
    } else if (poolCanEnd()) {
        throw std::bad_alloc();
    }
    qCDebug(logKernel(), "VeltrinApplication ctor: icon done\n");

    m_noInternet = m_store.value(QStringLiteral("NoInternet"), false).toBool();

    m_arguments.clear();
    for (int i = 0; i < argc; ++i)
        m_arguments << QString::fromUtf8(argv[i]);
    qCDebug(logKernel(), "VeltrinApplication ctor: params done\n");

    qCDebug(logKernel(), "VeltrinApplication ctor: async ssl\n");
    if (!m_noInternet) {
        // A thread of our own rather than the global pool: a pool thread that
        // cannot start (no memory left for its stack) leaves its task neither
        // run nor queued, and waiting for it would never end.
        if (Platform::addressSpaceFree(kSslWarmUpRoom)) {
            m_warmUp.reset(QThread::create(&warmUpSsl));
            connect(m_warmUp.get(), &QThread::finished, this, &VeltrinApplication::OnNetInit);
            m_warmUp->start();
            if (!m_warmUp->isRunning() && !m_warmUp->isFinished())
                m_warmUp.reset();
        }
        if (!m_warmUp)
            QMetaObject::invokeMethod(this, &VeltrinApplication::OnNetInit, Qt::QueuedConnection);
    }
    qCDebug(logKernel(), "VeltrinApplication ctor: done\n");

    SettingsGroupRW top = settings();
    QStyle* style = Style::createStyle(Style::modernStyleName(top.value(QStringLiteral("Style")).toString()));
    const double scale = top.value(QStringLiteral("UIScale"), Style::autoStyleScale()).toDouble();
    Style::applyStyle(style, scale);
    // Written now, while memory is plentiful: a write left to Qt's deferred
    // update would run in the middle of a calculation, and Qt's settings file
    // lock cannot survive memory running out there.
    m_userSettings->sync();
}

VeltrinApplication::~VeltrinApplication()
{
    qCDebug(logKernel(), "VeltrinApplication dtor.0\n");
    emit ending();
    if (m_warmUp) {
        m_warmUp->disconnect(this);
        m_warmUp->wait();
    }
    removeTranslator(&m_productTranslator);
    removeTranslator(&m_libraryTranslator);
    removeTranslator(&m_qtTranslator);
    if (!m_userSettings->sync()) {
        // Left as it is: its destructor would save again and wait for the
        // lock in the way (for ever where that is a folder or a FIFO).
        qCCritical(logKernel(), "The settings could not be saved: the settings lock is in the way");
        (void)m_userSettings.release();
    }
    unregisterLibraryResources();
    setInterfaceLanguageSource(nullptr);
    // Qt's application end waits for the pool and then ends its threads.
    poolThreadsEnding();
    qCDebug(logKernel(), "VeltrinApplication dtor.+\n");
}

VeltrinApplication* VeltrinApplication::create(void* storage)
{
    static int argc = 0;
    return new (storage) VeltrinApplication(argc, nullptr, productName());
}

void VeltrinApplication::destroy(VeltrinApplication* app)
{
    if (app)
        app->~VeltrinApplication();
}

VeltrinApplication* VeltrinApplication::instance()
{
    return qobject_cast<VeltrinApplication*>(QCoreApplication::instance());
}

SettingsGroupRW VeltrinApplication::settings(const QString& path)
{
    QString full = m_settingsPrefix;
    if (!full.isEmpty() && !path.isEmpty())
        full += QLatin1Char('/');
    full += path;
    return SettingsGroupRW(&m_store, full);
}

QVariant VeltrinApplication::settingValue(const QString& key, const QVariant& defaultValue)
{
    return settings().value(key, defaultValue);
}

void VeltrinApplication::setStyleScale(double scale)
{
    if (scale == m_styleScale)
        return; // a NaN never equals, so it counts as a change
    m_styleScale = scale;
    emit styleScaleChanged(scale);
}

void VeltrinApplication::emitStyleChanged() { emit styleChanged(); }

void VeltrinApplication::quit()
{
    emit quitting();
    QCoreApplication::quit();
}

QWidget* VeltrinApplication::find_dialog_parent()
{
    QWidget* candidate = nullptr;
    int maxWidth = 0, maxHeight = 0;
    for (QWidget* w : topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (w->width() > maxWidth || w->height() > maxHeight) {
            candidate = w;
            maxWidth = std::max(maxWidth, w->width());
            maxHeight = std::max(maxHeight, w->height());
        }
    }
    return candidate;
}

void VeltrinApplication::show_dialog(const QString& title, const QString& text, DialogButtons buttons,
                                     DialogIcon icon, int* result)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [=, this] { show_dialog(title, text, buttons, icon, result); }, Qt::BlockingQueuedConnection);
        return;
    }
    int pressed = 0;
    if (const MessageBoxRunner runner = g_messageBox.load())
        pressed = runner(icon, title, text, buttons, find_dialog_parent());
    else
        qCWarning(logKernel(), "Message box (none installed): %s: %s", qUtf8Printable(title), qUtf8Printable(text));
    if (result)
        *result = pressed;
}

void VeltrinApplication::setMessageBoxRunner(MessageBoxRunner runner) { g_messageBox.store(runner); }

QMetaObject::Connection VeltrinApplication::onStyleScaleChanged(QObject* context,
                                                                std::function<void(double)> onChange)
{
    return connect(this, &VeltrinApplication::styleScaleChanged, context, std::move(onChange));
}

ApplicationServices* ApplicationServices::instance() { return VeltrinApplication::instance(); }

void VeltrinApplication::do_in_gui_thread(std::function<void()> callable)
{
    if (!callable)
        return;
    if (QThread::currentThread() == thread()) {
        callable();
        return;
    }
    std::lock_guard<std::mutex> lock(g_handOverMutex);
    g_handOver = std::move(callable);
    QMetaObject::invokeMethod(this, &VeltrinApplication::do_in_gui_thread_internal, Qt::BlockingQueuedConnection);
    g_handOver = nullptr;
}

void VeltrinApplication::do_in_gui_thread_internal()
{
    if (g_handOver)
        g_handOver();
}

QNetworkAccessManager* VeltrinApplication::networkAccessManager()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        connect(m_network, &QNetworkAccessManager::sslErrors, this, &VeltrinApplication::handleSslErrors);
    }
    return m_network;
}

void VeltrinApplication::OnNetInit()
{
    m_networkReady = true;
    emit networkReady();
}

void VeltrinApplication::handleSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    if (errors.isEmpty())
        return;
    QString text;
    QDebug(&text) << "SSL error:" << errors.first().error() << errors.first().errorString() << "on URL"
                  << reply->request().url();
    qCWarning(logKernel(), "%s", qUtf8Printable(text));
}

bool VeltrinApplication::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        const QString file = static_cast<QFileOpenEvent*>(e)->file();
        if (!file.isEmpty() && QFileInfo::exists(file))
            m_pendingOpen << file;
    }
    return QApplication::event(e);
}

QClipboard* VeltrinApplication::clipboard() { return QGuiApplication::clipboard(); }
Qt::MouseButtons VeltrinApplication::currentMouseButtons() { return QGuiApplication::mouseButtons(); }

QIcon VeltrinApplication::loadApplicationIcon()
{
    QIcon icon;
    // Sizes go in from small to large: the icon lists them in this order.
    QMap<int, QString> files;
    const QString base = productName().remove(QLatin1Char(' '));
    QDirIterator it(QStringLiteral(":/appicon/Resources"), {QStringLiteral("*_*x*.png")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        const int underscore = name.indexOf(QLatin1Char('_'));
        if (name.left(underscore).compare(base, Qt::CaseInsensitive) != 0)
            continue;
        const QString sizes = name.mid(underscore + 1, name.size() - underscore - 1 - 4);
        const int x = sizes.indexOf(QLatin1Char('x'));
        bool okW = false, okH = false;
        const int w = sizes.left(x).toInt(&okW);
        const int h = sizes.mid(x + 1).toInt(&okH);
        if (okW && okH && w == h)
            files.insert(w, path);
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        icon.addFile(it.value(), QSize(it.key(), it.key()));
    return icon;
}

/*
 * Downloads the news feed, parses it and tracks what the user has read. A timer tick leads to
 * fetch(), which empties the container's buffer and sends a request; the reply's signals fill that
 * buffer, follow redirects and finally let mergeFeed() parse it into the item map. The merge emits
 * newsChanged(), from which the unread state is worked out and announced when it flips. m_reply is
 * cleared before a reply is let go, so the reply slots return at once when no download is running.
 */
#include "gui/NewsFeed.h"

#include "gui/NewsWidgets.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QXmlStreamReader>

namespace Veltrin::GUI {

// ---- parsing ----------------------------------------------------------------

namespace {

// The reader must stand on the start tag and is left on the matching end tag, so the caller's loop
// goes on with the next sibling. Each non-blank run of characters replaces the one before; a parse
// error gives an empty string.
QString readElementText(QXmlStreamReader& xml)
{
    const QString name = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (xml.hasError())
            return QString();
        if (token == QXmlStreamReader::Characters && !xml.isWhitespace())
            text = xml.text().toString();
        else if (token == QXmlStreamReader::EndElement && xml.name() == name)
            return text;
    }
    return QString();
}

QDateTime readPubDate(QXmlStreamReader& xml)
{
    const QString name = xml.name().toString();
    QDateTime result;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (xml.hasError())
            return result;
        if (token == QXmlStreamReader::Characters && !xml.isWhitespace())
            result = parseNewsDate(xml.text().toString());
        else if (token == QXmlStreamReader::EndElement && xml.name() == name)
            return result;
    }
    return result;
}

// Stores the item only at its end tag, so one cut off by an error is left out. Key 0 means that no
// usable date was found. Of two items with the same time, the later in the feed wins.
void parseNewsItem(QXmlStreamReader& xml, NotificationMap& map)
{
    auto item = std::make_shared<Notification>();
    quint64 key = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::Invalid)
            return;
        if (token == QXmlStreamReader::StartElement) {
            const QStringRef name = xml.name();
            // Title and link lose the white space of the feed's layout around them.
            if (name == QLatin1String("title"))
                item->title = readElementText(xml).trimmed();
            else if (name == QLatin1String("description"))
                item->description = readElementText(xml);
            else if (name == QLatin1String("link"))
                item->link = readElementText(xml).trimmed();
            else if (name == QLatin1String("pubDate")) {
                const QDateTime date = readPubDate(xml);
                if (date.isValid()) {
                    key = quint64(date.toMSecsSinceEpoch());
                    item->time = date;
                }
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("item")) {
            if (key != 0)
                map[key] = item;
            return;
        }
    }
}

} // namespace

QDateTime parseNewsDate(const QString& text)
{
    // With a one-digit day, as in "Mon, 5 Feb 2024 10:30:00 GMT", the 25 characters end in a
    // blank, which simplified() removes so that the format still matches.
    const QString cut = text.left(25).simplified();
    return QLocale(QLocale::English).toDateTime(cut, QStringLiteral("ddd, d MMM yyyy HH:mm:ss"));
}

NotificationMap parseNewsFeed(const QByteArray& bytes)
{
    NotificationMap map;
    QXmlStreamReader xml(bytes);
    // The feed names no entities we would resolve: no DTD is read.
    while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("item"))
            parseNewsItem(xml, map);
    }
    return map;
}

// ---- container --------------------------------------------------------------

namespace {

QString currentLanguage()
{
    auto* app = VeltrinApplication::instance();
    return app ? app->currentLanguage() : QString();
}

QString readStateGroup(const QString& language)
{
    return QStringLiteral("Components/Notifications/%1").arg(language);
}

} // namespace

NewsContainer::NewsContainer() { loadReadState(currentLanguage()); }

NewsContainer::~NewsContainer() { saveReadState(m_language); }

// Entries gone from the feed are erased if read or mere placeholders; unread ones stay until they
// are seen. A placeholder whose item arrives takes the downloaded data but remains read, and an
// item already held is not refreshed. Known keys 10 (placeholder), 20 (unread) and 30 (read) with
// a feed of 10 and 40 leave 10 read, 20 and 40 unread.
void NewsContainer::mergeFeed()
{
    if (m_buffer.isEmpty())
        return;
    const NotificationMap feed = parseNewsFeed(m_buffer);
    bool changed = false;
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (!feed.count(it->first) && (!it->second || it->second->read)) {
            it = m_items.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    for (const auto& [key, item] : feed) {
        auto it = m_items.find(key);
        if (it == m_items.end()) {
            m_items.emplace(key, item);
            changed = true;
        } else if (!it->second) {
            item->read = true;
            it->second = item;
            changed = true;
        }
    }
    if (changed) {
        // A feed without items can still erase read entries above; clearing the flag keeps that
        // loss from being written over the stored list.
        m_saveFlag = !feed.empty();
        emit newsChanged();
    } else {
        // Reads marked since the last changing download keep the flag set:
        // they must still reach the store.
        if (m_state == Unread)
            emit newsChanged();
    }
}

bool NewsContainer::markAllRead()
{
    bool any = false;
    for (auto& [key, item] : m_items) {
        if (item && !item->read) {
            item->read = true;
            any = true;
        }
    }
    if (any)
        m_saveFlag = true;
    return any;
}

// Fills the map with null placeholders, one per stored time, by which mergeFeed() recognises items
// read earlier. An empty language returns before anything is touched.
void NewsContainer::loadReadState(const QString& language)
{
    if (language.isEmpty())
        return;
    m_language = language;
    m_items.clear();
    auto* app = VeltrinApplication::instance();
    if (!app)
        return;
    const SettingsGroupRW group = app->settings(readStateGroup(language));
    for (const QString& key : group.childKeys()) {
        bool ok = false;
        const quint64 time = group.value(key).toULongLong(&ok);
        if (ok)
            m_items[time] = nullptr;
    }
}

// Writes the times of read items as values under running numbers; loading ignores the numbers.
// Placeholders can be skipped, as the merge that precedes a raised flag has replaced or erased
// them.
void NewsContainer::saveReadState(const QString& language)
{
    if (!m_saveFlag)
        return;
    m_saveFlag = false;
    auto* app = VeltrinApplication::instance();
    if (language.isEmpty() || !app)
        return;
    SettingsGroupRW group = app->settings(readStateGroup(language));
    group.remove(QString());
    int n = 0;
    for (const auto& [key, item] : m_items)
        if (item && item->read)
            group.setValue(QString::number(++n), QVariant::fromValue<quint64>(key));
}

void NewsContainer::switchLanguage()
{
    // Saved first, because loading clears the map and changes m_language.
    saveReadState(m_language);
    loadReadState(currentLanguage());
}

// ---- transport --------------------------------------------------------------

Notifications::Notifications() : m_container(std::make_shared<NewsContainer>())
{
    qRegisterMetaType<NewsContainer::eState>("Veltrin::GUI::NewsContainer::eState");
    m_timer.setInterval(refreshInterval);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &Notifications::onTimer);
    m_timer.start();
    auto* app = VeltrinApplication::instance();
    if (app)
        connect(app, SIGNAL(languageChanged(const QString&)), this, SLOT(onLanguageChanged()));
    connect(m_container.get(), &NewsContainer::newsChanged, this, &Notifications::onNewsChanged);
    m_address = QUrl(newsFeedUrl());
    if (app) {
        // The zero timer puts the first download off until the event loop runs, so receivers can
        // connect to stateChanged() before it.
        if (app->isNetworkReady())
            QTimer::singleShot(0, this, &Notifications::onTimer);
        else
            connect(app, &VeltrinApplication::networkReady, this, &Notifications::onTimer);
    }
}

Notifications::~Notifications()
{
    m_timer.stop();
    dropReply();
    m_container.reset();
}

NewsWidgetsContainer* Notifications::widgetsContainer(QWidget* parent)
{
    // The QPointer turns null when a parent deletes the widget, and the next call builds a new
    // one.
    if (!m_widgets)
        m_widgets = new NewsWidgetsContainer(m_container, parent);
    return m_widgets;
}

// abort() emits finished() at once, so m_reply is cleared and the signals are cut first; otherwise
// onFinished() would be re-entered. Deletion is deferred because the caller may be a slot of this
// very reply.
void Notifications::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void Notifications::onTimer()
{
    auto* app = VeltrinApplication::instance();
    if (!m_address.isValid() || m_address.isEmpty() || !app || app->noInternet())
        return;
    // Only a web address is asked: a setting naming a local file reads nothing.
    const QString scheme = m_address.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return;
    m_redirects = 0;
    fetch(m_address);
}

void Notifications::fetch(const QUrl& address)
{
    dropReply();
    m_container->buffer().clear();
    m_oversized = false;
    send(address);
}

void Notifications::send(const QUrl& address)
{
    auto* app = VeltrinApplication::instance();
    QNetworkAccessManager* manager = app ? app->networkAccessManager() : nullptr;
    if (!manager)
        return;
    QNetworkRequest request(address);
    // Redirects are followed here, one by one, so that their number and
    // their scheme can be checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &Notifications::onReadyRead);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Notifications::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::finished, this, &Notifications::onFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &Notifications::onError);
}

void Notifications::onReadyRead()
{
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300 || m_oversized)
        return;
    QByteArray& buffer = m_container->buffer();
    // Tested before reading, so the buffer stays within 1048576 bytes: 1000000 held and 60000
    // waiting make 1060000 and end the download.
    if (buffer.size() + m_reply->bytesAvailable() > maxFeedSize) {
        // Too large for a news feed: dropped without a word.
        m_oversized = true;
        buffer.clear();
        dropReply();
        return;
    }
    buffer += m_reply->readAll();
}

void Notifications::onMetaDataChanged()
{
    if (!m_reply)
        return;
    const QUrl target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isValid() || target.isEmpty())
        return;
    const QUrl from = m_reply->url();
    const QUrl next = from.resolved(target);
    const bool downgrade = from.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
    const bool web = next.scheme() == QLatin1String("https") || next.scheme() == QLatin1String("http");
    // Counted before the test: five redirects are followed, the sixth ends the download. A step
    // from http up to https is allowed.
    if (++m_redirects > maxRedirects || downgrade || !web) {
        m_container->buffer().clear();
        dropReply();
        return;
    }
    dropReply();
    m_container->buffer().clear();
    send(next);
}

void Notifications::onFinished()
{
    if (!m_reply)
        return;
    // Kept in a local, since onReadyRead() may drop the reply and clear m_reply.
    QNetworkReply* reply = m_reply;
    const bool finished = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (finished && status >= 200 && status < 300)
        onReadyRead(); // what is left unread
    if (!m_reply)
        return; // dropped as oversized
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    // An answer outside 2xx can get here too, but its body was not collected, and mergeFeed()
    // returns on the empty buffer.
    if (finished && !m_oversized)
        m_container->mergeFeed();
}

// Emitted before finished(); disconnecting here keeps a partly received feed from being merged.
// The next fetch() clears what is left in the buffer.
void Notifications::onError(QNetworkReply::NetworkError)
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
}

void Notifications::onLanguageChanged()
{
    m_address = QUrl(newsFeedUrl());
    m_container->switchLanguage();
    auto* app = VeltrinApplication::instance();
    if (app && app->isNetworkReady() && !app->noInternet())
        QTimer::singleShot(0, this, &Notifications::onTimer);
}

// Placeholders do not count as unread. Going from 0 to 3 unread items emits Unread, from 3 to 2
// nothing. The state is stored before the signal, so receivers that ask the container see the new
// one.
void Notifications::onNewsChanged()
{
    int unread = 0;
    for (const auto& [key, item] : m_container->items())
        if (item && !item->read)
            ++unread;
    const auto state = unread ? NewsContainer::Unread : NewsContainer::NoUnread;
    if (state != m_container->state()) {
        m_container->setState(state);
        emit stateChanged(state);
    }
}

} // namespace Veltrin::GUI

#pragma once
// The maker's news: an RSS 2.0 feed fetched when the network is ready, every
// four hours and after each change of the interface language. The items are
// merged into what is known; which ones the user has read is kept per
// language in "Components/Notifications/<language>". The feed is outside
// input: it is parsed as data only, bounded in size and in redirects.
#include <QByteArray>
#include <QDateTime>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <map>
#include <memory>

class QWidget;
class QXmlStreamReader;

namespace Veltrin::GUI {

struct Notification {
    QDateTime time;
    QString title;
    QString description;
    QString link;
    bool read = false;
};
using NotificationPtr = std::shared_ptr<Notification>;
// Keyed by publication time in ms since 1970 (UTC); a null pointer is an
// item known to be read but not downloaded in this run.
using NotificationMap = std::map<quint64, NotificationPtr>;

// Items of a feed by publication time; items without a readable date are left out.
NotificationMap parseNewsFeed(const QByteArray& bytes);
// "ddd, d MMM yyyy HH:mm:ss" (English) of the first 25 characters, as local time; the zone is ignored.
QDateTime parseNewsDate(const QString& text);

class NewsContainer : public QObject {
    Q_OBJECT
public:
    enum eState { NoUnread = 0, Unread = 1 };
    Q_ENUM(eState)

    NewsContainer();
    ~NewsContainer() override;

    NotificationMap& items() { return m_items; }
    QByteArray& buffer() { return m_buffer; }
    const QString& language() const { return m_language; }
    bool saveFlag() const { return m_saveFlag; }
    eState state() const { return m_state; }
    void setState(eState state) { m_state = state; }

    void mergeFeed();
    void loadReadState(const QString& language);
    void saveReadState(const QString& language);
    void switchLanguage();
    // Marks every downloaded item read; true when one was unread. The read
    // state is written back at the next save.
    bool markAllRead();

signals:
    void newsChanged();

private:
    NotificationMap m_items;
    QByteArray m_buffer;
    QString m_language;
    bool m_saveFlag = false;
    eState m_state = NoUnread;
};

class NewsWidgetsContainer;

class Notifications : public QObject {
    Q_OBJECT
public:
    static constexpr int refreshInterval = 14400000; // four hours
    static constexpr int maxRedirects = 5;
    static constexpr qint64 maxFeedSize = 1 << 20; // larger feeds are dropped

    Notifications();
    ~Notifications() override;

    NewsWidgetsContainer* widgetsContainer(QWidget* parent);
    const std::shared_ptr<NewsContainer>& container() const { return m_container; }
    const QUrl& address() const { return m_address; }
    void fetch(const QUrl& address);
    bool isDownloading() const { return m_reply != nullptr; }

signals:
    void stateChanged(Veltrin::GUI::NewsContainer::eState state);

public slots:
    void onFinished();
    void onReadyRead();
    void onMetaDataChanged();
    void onError(QNetworkReply::NetworkError code);
    void onTimer();
    void onLanguageChanged();
    void onNewsChanged();

private:
    void dropReply();
    void send(const QUrl& address);

    QUrl m_address;
    QNetworkReply* m_reply = nullptr;
    QTimer m_timer;
    std::shared_ptr<NewsContainer> m_container;
    QPointer<NewsWidgetsContainer> m_widgets;
    int m_redirects = 0;
    bool m_oversized = false;
};

} // namespace Veltrin::GUI

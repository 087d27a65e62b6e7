#pragma once
// The visible side of the news feed: the top-bar button that blinks while
// unread news exist, the scrolling list shown in a popup, and one entry of
// it. Showing the list marks every item read. Links open only when they are
// http or https, in the system browser.
#include "gui/IntAnimation.h"
#include "gui/NewsFeed.h"

#include <QFrame>
#include <QToolButton>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Veltrin::GUI {

class NewsButton : public QToolButton {
    Q_OBJECT
public:
    NewsButton(QWidget* parent, const QSize& iconSize);

    bool isBlinking() const { return m_blinking; }
    int animationValue() const { return m_value; }
    IntAnimation& animation() { return m_animation; }
    // What the last paint asked the style for.
    bool lastHighlighted() const { return m_lastHighlighted; }

public slots:
    void setState(Veltrin::GUI::NewsContainer::eState state);
    void retranslateUi();
    void onAnimation(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_blinking = false;
    int m_value = 0;
    IntAnimation m_animation;
    bool m_lastHighlighted = false;
};

class NewsWidgetsContainer : public QWidget {
    Q_OBJECT
public:
    NewsWidgetsContainer(std::shared_ptr<NewsContainer> container, QWidget* parent);
    ~NewsWidgetsContainer() override;

    QVBoxLayout* listLayout() const { return m_listLayout; }

public slots:
    void updateView();

protected:
    bool event(QEvent* event) override;

private:
    std::shared_ptr<NewsContainer> m_container;
    QScrollArea* m_scrollArea = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    bool m_contentSet = false;
};

class NewsItem : public QFrame {
    Q_OBJECT
public:
    NewsItem(NotificationPtr item, QWidget* parent);

    QLabel* dateLabel() const { return m_date; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NotificationPtr m_item;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_extra = nullptr;
    QLabel* m_description = nullptr;
};

QString localizedNewsDate(const QDateTime& time);
// Opens a link of a news text when it is an http or https address; false otherwise.
bool openNewsLink(const QString& link);
// A description as rich text that names no images or other resources to load.
QString sanitizedNewsDescription(const QString& description);

} // namespace Veltrin::GUI

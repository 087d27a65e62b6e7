/*
 * Draws the news: a button that pulses while there is something unread, and a scrolling list with
 * one card per item. The list rebuilds its cards from the shared container when it is shown, when
 * the style changes and when the container emits newsChanged(). Being visible during a rebuild
 * marks the items read, and the list then emits that same signal for the container's other
 * listeners. Text from the feed is shown as rich text, and a clicked link goes through
 * openNewsLink(), which decides whether it is opened.
 */
#include "gui/NewsWidgets.h"

#include "kernel/VeltrinApplication.h"
#include "style/ExtendedPalette.h"
#include "style/StyleElements.h"
#include "style/StyleIcons.h"
#include "style/StyleOptions.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QVBoxLayout>

namespace Veltrin::GUI {

// ---- button -------------------------------------------------------------------

NewsButton::NewsButton(QWidget* parent, const QSize& iconSize) : QToolButton(parent)
{
    const bool sized = iconSize.width() > 0 && iconSize.height() > 0;
    Style::setButtonIcon(this, QStringLiteral("topbar/notifications"), QStringLiteral("None"),
                         sized ? iconSize : QSize(-1, -1));
    // One loop lasts 2000 ms: the value climbs to 100 in the first 500 ms, holds until 1500 ms and
    // falls back to 0. As paintEvent() highlights above 50, the button is lit from about 250 to
    // 1750 ms of each loop.
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setDuration(2000);
    m_animation.setKeyValueAt(0.0, 0);
    m_animation.setKeyValueAt(0.25, 100);
    m_animation.setKeyValueAt(0.75, 100);
    m_animation.setKeyValueAt(1.0, 0);
    m_animation.setLoopCount(-1);
    connect(&m_animation, SIGNAL(valueChanged(int)), this, SLOT(onAnimation(int)));
    retranslateUi();
}

void NewsButton::retranslateUi()
{
    setToolTip(QCoreApplication::translate("NewsButton", "Notifications"));
    setStatusTip(QCoreApplication::translate("NewsButton", "Notifications_HINT"));
}

void NewsButton::setState(NewsContainer::eState state)
{
    const bool unread = state == NewsContainer::Unread;
    // A repeated state must not restart the running animation, or the pulse would jump back to its
    // start.
    if (unread == m_blinking)
        return;
    if (unread) {
        m_blinking = true;
        m_value = 0;
        m_animation.start();
    } else {
        m_blinking = false;
        m_animation.stop();
    }
    update();
}

void NewsButton::onAnimation(int value)
{
    if (!isEnabled()) {
        m_blinking = false;
    } else {
        m_value = value;
        m_blinking = true;
    }
    update();
}

void NewsButton::paintEvent(QPaintEvent*)
{
    Style::NewsButtonStyleOption option;
    option.initFrom(this);
    option.icon = icon();
    // A disabled button never shows the highlight, whatever its state.
    option.checked = isEnabled() && m_blinking && m_value > 50;
    option.down = isDown();
    m_lastHighlighted = option.checked;
    QPainter painter(this);
    style()->drawComplexControl(QStyle::ComplexControl(Style::CC_NewsButton), &option, &painter, this);
}

// ---- list ---------------------------------------------------------------------

NewsWidgetsContainer::NewsWidgetsContainer(std::shared_ptr<NewsContainer> container, QWidget* parent)
    : QWidget(parent), m_container(std::move(container))
{
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 1);
    m_layout->addWidget(m_scrollArea);
    setContentsMargins(0, 0, 2, 2);
    // Created without a parent: updateView() hands it to the scroll area once there is something
    // to show.
    m_content = new QWidget();
    m_listLayout = new QVBoxLayout(m_content);
    m_listLayout->setContentsMargins(6, 6, 6, 6);
    m_listLayout->setSpacing(12);
    if (auto* app = VeltrinApplication::instance())
        connect(app, SIGNAL(styleChanged()), this, SLOT(updateView()));
    connect(m_container.get(), SIGNAL(newsChanged()), this, SLOT(updateView()));
}

NewsWidgetsContainer::~NewsWidgetsContainer()
{
    // After setWidget() the scroll area owns the content; before that nobody else would delete it.
    if (!m_contentSet && m_content)
        m_content->deleteLater();
}

bool NewsWidgetsContainer::event(QEvent* event)
{
    // A widget already counts as visible when it receives Show, so opening the list also marks its
    // items read.
    if (event->type() == QEvent::Show || event->type() == QEvent::StyleChange)
        updateView();
    return QWidget::event(event);
}

void NewsWidgetsContainer::updateView()
{
    NotificationMap& items = m_container->items();
    // The signal is connected to this slot as well, so the emit runs a nested update. That one
    // finds nothing unread and emits no more, which ends the recursion.
    if (isVisible() && !items.empty() && m_container->markAllRead())
        emit m_container->newsChanged();
    std::vector<NotificationPtr> list;
    for (const auto& [key, item] : items)
        if (item)
            list.push_back(item);
    // With nothing downloaded yet, the cards already shown stay in place.
    if (list.empty())
        return;
    while (QLayoutItem* entry = m_listLayout->takeAt(0)) {
        if (QWidget* w = entry->widget()) {
            // Hidden at once, because deleteLater() keeps the old card alive until the event loop
            // runs. Deleting the layout entry below does not delete its widget.
            w->hide();
            w->deleteLater();
        }
        delete entry;
    }
    // The map is sorted by ascending time, so walking backwards puts the newest item on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        m_listLayout->addWidget(new NewsItem(*it, m_content));
    if (Style::isModernStyle())
        m_content->setPalette(QPalette(m_content->palette()));
    if (!m_contentSet) {
        m_scrollArea->setWidget(m_content);
        m_contentSet = true;
    }
    m_listLayout->update();
}

// ---- item ---------------------------------------------------------------------

namespace {

QLabel* makeLabel(QWidget* parent, bool bold, int basePixels)
{
    auto* label = new QLabel(parent);
    QFont font(QStringLiteral("Arial"));
    font.setWeight(bold ? 75 : QFont::Normal);
    // The fraction is cut off: 15 pixels at a scale of 1.5 give 22.
    font.setPixelSize(int(basePixels * Style::styleScale()));
    label->setFont(font);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    if (bold)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

// The link colour, in every group, at a lightness that reads on the card
// (the themes' link colours are picked for the window, not for the card).
void linkColoured(QLabel* label)
{
    QPalette palette = label->palette();
    const QColor card = Style::extendedColor(Style::ExtendedRole::NotificationsNewsItemBackgroundColor,
                                             palette.color(QPalette::Window));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = Style::readableShade(card, palette.color(group, QPalette::Link));
        palette.setColor(group, QPalette::WindowText, ink);
        palette.setColor(group, QPalette::Link, ink); // the title's anchor is drawn in Link
    }
    label->setPalette(palette);
}

void openLinksSafely(QLabel* label)
{
    // While this is off, QLabel emits linkActivated() instead of opening the address itself, which
    // lets openNewsLink() look at it first.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                   Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) { openNewsLink(link); });
}

} // namespace

bool openNewsLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A relative link has no scheme and is refused, as are file: and mailto: addresses. The host
    // test also turns away forms such as http:/page, which name no server.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

QString sanitizedNewsDescription(const QString& description)
{
    // Rich text would load what an <img> or a background names (local files
    // included): such references are removed.
    QString text = description;
    static const QRegularExpression images(QStringLiteral("<\\s*img\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    // An unquoted value ends at white space, a semicolon, a quote or a closing bracket:
    // "background-image: url(a.png); color:red" becomes "; color:red". The property
    // background-color does not match and is kept.
    static const QRegularExpression backgrounds(
        QStringLiteral("\\bbackground(-image)?\\s*[=:]\\s*(\"[^\"]*\"|'[^']*'|[^\\s>;\"']*)"),
        QRegularExpression::CaseInsensitiveOption);
    text.remove(images);
    text.remove(backgrounds);
    return text;
}

// The item must not be null; updateView() passes on downloaded ones only. The shared pointer keeps
// its data alive even after a merge has erased it from the map.
NewsItem::NewsItem(NotificationPtr item, QWidget* parent) : QFrame(parent), m_item(std::move(item))
{
    setFrameShape(QFrame::NoFrame);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(14, 14, 14, 14);
    m_layout->setSpacing(2);
    m_date = makeLabel(this, true, 15);
    m_title = makeLabel(this, true, 15);
    m_extra = makeLabel(this, true, 15);
    m_description = makeLabel(this, false, 13);
    m_date->setOpenExternalLinks(false);
    m_date->setTextInteractionFlags(Qt::NoTextInteraction);
    openLinksSafely(m_title);
    openLinksSafely(m_description);
    linkColoured(m_date);
    linkColoured(m_title);
    for (QLabel* label : {m_date, m_title, m_extra, m_description})
        m_layout->addWidget(label);
    m_layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));

    if (m_item->time.isNull())
        m_date->hide();
    else
        m_date->setText(localizedNewsDate(m_item->time).toHtmlEscaped());
    // Title and link are plain text and are escaped before they enter the markup. linkColoured()
    // has to run earlier, since the anchor takes its colour from the label's palette; a style
    // change gets new colours through newly built cards.
    const QString title = m_item->title.toHtmlEscaped();
    // Rich text draws an anchor in the application's link colour, not the
    // label's: the readable shade is named on the anchor itself.
    if (m_item->link.isEmpty())
        m_title->setText(title);
    else
        m_title->setText(QStringLiteral("<a href=\"") + m_item->link.toHtmlEscaped() +
                         QStringLiteral("\" style=\"color:") + m_title->palette().color(QPalette::Link).name() +
                         QStringLiteral("\">") + title + QStringLiteral("</a>"));
    m_extra->hide();
    m_description->setText(sanitizedNewsDescription(m_item->description));
}

void NewsItem::paintEvent(QPaintEvent* event)
{
    QStyleOptionFrame option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PrimitiveElement(Style::PE_PanelNewsItem), &option, &painter, this);
    // Ended explicitly, because the base class may open its own painter and a widget takes one at
    // a time.
    painter.end();
    QFrame::paintEvent(event);
}

QString localizedNewsDate(const QDateTime& time)
{
    // The application's codes are mapped by hand, as some, such as "jp" and "cn", are not the
    // language codes QLocale knows. An empty or unlisted code falls back to English.
    static const std::pair<const char*, QLocale::Language> table[] = {
        {"ru", QLocale::Russian},  {"de", QLocale::German},  {"fr", QLocale::French},
        {"it", QLocale::Italian},  {"es", QLocale::Spanish}, {"en", QLocale::English},
        {"jp", QLocale::Japanese}, {"cn", QLocale::Chinese}, {"pt", QLocale::Portuguese}};
    const auto* app = VeltrinApplication::instance();
    const QString code = app ? app->currentLanguage() : QString();
    QLocale::Language language = QLocale::English;
    for (const auto& [c, l] : table)
        if (code == QLatin1String(c))
            language = l;
    const QLocale locale(language, QLocale::AnyCountry);
    return locale.toString(time.date(), QLocale::ShortFormat);
}

} // namespace Veltrin::GUI

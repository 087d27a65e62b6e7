// Where texts sit and how they read, measured on the painted widgets: the
// message box's icon and text as one block centred over its buttons, and the
// news card's date and title against the card in every theme.
#include "StyleTestSupport.h"
#include "gui/NewsFeed.h"
#include "gui/NewsWidgets.h"
#include "gui/VeltrinMessageBox.h"
#include "style/ExtendedPalette.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Veltrin::GUI;
using namespace Veltrin::Style;

namespace {

class BoxAndCardTexts : public StyleAppTest {};

// The columns between `top` and `bottom` holding a pixel unlike `ground`.
std::pair<int, int> inkColumns(const QImage& shot, int top, int bottom, QRgb ground)
{
    // An empty range, left beyond right, is what a band without ink returns; the caller's
    // ASSERT_LT(left, right) catches it.
    int left = shot.width(), right = -1;
    // The row `bottom` itself is left out, and so are two columns at either side, so that a border
    // at the window's edge does not count as ink.
    for (int y = top; y < bottom; ++y)
        for (int x = 2; x < shot.width() - 2; ++x) {
            const QRgb p = shot.pixel(x, y);
            // The three channel differences are summed: from a ground of (240, 240, 240), a pixel
            // of (220, 220, 220) differs by 60 and is still ground, while (219, 220, 220) differs
            // by 61 and is ink.
            if (std::abs(qRed(p) - qRed(ground)) + std::abs(qGreen(p) - qGreen(ground)) +
                    std::abs(qBlue(p) - qBlue(ground)) >
                60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    return {left, right};
}

// The best contrast any pixel of `area` has against `ground`.
double bestContrast(const QImage& shot, const QRect& area, const QColor& ground)
{
    // 1 is the lowest ratio there is, a colour against itself, so an area without text returns 1.
    // Taking the best pixel measures the full strokes, not their blended edges.
    double best = 1;
    // QRect's bottom() and right() are the last row and column inside it, hence <= here.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(QColor(shot.pixel(x, y)), ground));
    return best;
}

TEST_F(BoxAndCardTexts, MessageBoxIconAndTextAreOneBlockCentredOverTheButtons)
{
    // A middling, a very short and a long text, since the block's width, and with it the centring,
    // depends on the text.
    const struct {
        QMessageBox::Icon icon;
        const char* text;
    } boxes[] = {
        {QMessageBox::Question, "A preset named \"Portrait\" exists. Replace it?"},
        {QMessageBox::Warning, "No."},
        {QMessageBox::Information,
         "The presets file holds presets of another filter; none of them was imported into this one."},
    };
    for (const char* theme : {"VeltrinStyle", "ModernDarkShadow"})
        for (const double scale : {1.0, 2.0})
            for (const auto& b : boxes) {
                // The style and its scale are in force before the box is made, so that it is built
                // and laid out with them.
                applyStyle(createStyle(QLatin1String(theme)), scale);
                VeltrinMessageBox box(b.icon, QStringLiteral("Presets"), QString::fromUtf8(b.text),
                                      QMessageBox::Yes | QMessageBox::No);
                box.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
                const QImage shot = box.grab().toImage();
                QLabel *icon = nullptr, *text = nullptr;
                // The labels are told apart by content: the one with the message is the text,
                // another one with a pixmap is the icon.
                for (QLabel* label : box.findChildren<QLabel*>()) {
                    if (label->text() == QString::fromUtf8(b.text))
                        text = label;
                    else if (!label->pixmap(Qt::ReturnByValue).isNull())
                        icon = label;
                }
                ASSERT_TRUE(icon && text);
                // y() counts from a label's parent, so these serve as rows of the shot because
                // both labels sit directly in the box.
                const int top = std::min(icon->y(), text->y()),
                          bottom = std::max(icon->geometry().bottom(), text->geometry().bottom());
                // The ground is taken from the margin left of the icon, halfway down the block,
                // where neither icon nor text paints.
                const QRgb ground = shot.pixel(int(4 * scale), (top + bottom) / 2);
                const auto [left, right] = inkColumns(shot, top, bottom, ground);
                // Starts null; uniting a null rectangle with a button's gives the button's, so the
                // result spans exactly the buttons, in box coordinates.
                QRect buttons;
                for (QAbstractButton* button : box.findChild<QDialogButtonBox*>()->buttons())
                    buttons |= QRect(button->mapTo(&box, QPoint()), button->size());
                const std::string where = std::string(theme) + " " + std::to_string(scale) + " " + b.text;
                ASSERT_LT(left, right) << where;
                // The icon leads the block, right before the text.
                EXPECT_LE(std::abs(left - icon->x()), 2 * scale) << where;
                // The tolerance grows with the scale: 3 px at 1.0, 6 px at 2.0. In a box 400 px
                // wide, ink from column 50 to 350 has its centre at 200, an exact hit.
                EXPECT_NEAR((left + right) / 2.0, box.width() / 2.0, 3 * scale) << where;
                // The button row's margins are 7 and 11: its centre is 2 px left.
                EXPECT_NEAR((left + right) / 2.0, buttons.center().x(), 5 * scale) << where;
            }
}

TEST_F(BoxAndCardTexts, NewsCardDateAndTitleReadOnTheCardInEveryTheme)
{
    auto item = std::make_shared<Notification>();
    item->time = QDateTime(QDate(2026, 11, 16), QTime(9, 0));
    item->title = QStringLiteral("Lumidor 11.9: sharper faces");
    item->link = QStringLiteral("https://news.example.test/11.9");
    item->description = QStringLiteral("What is new, and how to use it on your photos.");
    for (const QString& theme : styleNames())
        for (const double scale : {1.0, 2.0}) {
            applyStyle(createStyle(theme), scale);
            NewsItem card(item, nullptr);
            card.resize(int(320 * scale), card.sizeHint().height());
            card.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
            const QImage shot = card.grab().toImage();
            // A pixel near the card's top edge, above the texts. It is first compared with the
            // theme's card colour, so that the contrasts below are measured against the true
            // ground.
            const QColor ground = shot.pixel(card.width() / 2, int(4 * scale));
            EXPECT_EQ(ground, extendedColor(ExtendedRole::NotificationsNewsItemBackgroundColor, QColor()))
                << theme.toStdString();
            // 4.5 is the WCAG minimum contrast for text of normal size.
            for (QLabel* label : {card.dateLabel(), card.titleLabel()})
                EXPECT_GE(bestContrast(shot, label->geometry(), ground), 4.5)
                    << theme.toStdString() << " " << scale << " " << label->text().toStdString();
        }
}

} // namespace

/*
 * Shows a modal About box without a window frame, which paints its own rounded panel and shadow.
 * AboutBase does the painting and, on the first show, grows the window if its contents need more
 * height. About0 builds the widgets in buildForm, then fills in picture, fonts and texts and
 * connects the clicks. The margins set in buildForm also decide the shadow's width in paintEvent.
 * showAboutDialog runs the box and returns its result.
 */
#include "gui/AboutDialog.h"
#include "kernel/SettingsFiles.h"

#include "gui/ClickableLabel.h"
#include "gui/RobotoFont.h"
#include "gui/Shadow.h"
#include "gui/Unattended.h"
#include "kernel/CommandLine.h"
#include "kernel/Logger.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleServices.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Veltrin;

AboutBase::AboutBase(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Whatever paintEvent leaves unpainted is see-through, which the round corners and the shadow
    // need.
    setAttribute(Qt::WA_TranslucentBackground);
}

void AboutBase::paintEvent(QPaintEvent*)
{
    if (!layout())
        return;
    const double s = Style::styleScale();
    const QRect r = layout()->contentsRect().adjusted(-1, -1, 1, 1);
    QPainter painter(this);
    // The shadow's width comes from the layout's right margin: a margin of 9 gives 8. With a
    // margin of 1 or less no shadow is drawn.
    const int shadow = contentsRect().right() - layout()->contentsRect().right() - 1;
    const int radius = qRound(8 * s);
    if (shadow > 0)
        GUI::drawShadow(painter, r, shadow, radius, 0.3);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(212, 212, 212));
    painter.setPen(QColor(243, 243, 243));
    // The half-pixel inset puts the one-pixel outline on pixel centres, so that antialiasing does
    // not smear it over two rows.
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius, Qt::AbsoluteSize);
}

void AboutBase::showEvent(QShowEvent* event)
{
    // Drops cached size hints, so that the height is worked out from the current fonts and texts.
    if (layout())
        layout()->invalidate();
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Put off until the event loop runs again, when the show has been handled. With this as
    // context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (!layout())
            return;
        const int wanted = layout()->sizeHint().height();
        const int h = height();
        if (wanted <= h)
            return;
        // The window grows evenly around its middle: if 21 pixels are missing, the top moves up by
        // 10 and the bottom down by 11.
        const int d = wanted - h;
        QRect g = geometry();
        g.setTop(g.top() - d / 2);
        g.setBottom(g.bottom() + (d - d / 2));
        // The order matters. The maximum height from buildForm still limits setGeometry, so this
        // call mainly moves the top; setFixedHeight then replaces the limit and extends the window
        // downwards.
        setGeometry(g);
        setFixedHeight(wanted);
    });
}

About0::About0(QWidget* parent) : AboutBase(parent), m_version(productBuildVersion())
{
    // Must come first, as the code below reaches the widgets through m_form.
    buildForm();
    const double s = Style::styleScale();

    // Splash picture: a base name chosen by the administrator, localized variants first.
    const std::unique_ptr<QSettings> system = openSettingsStore(QSettings::SystemScope, productName());
    const QString base = system->value(QStringLiteral("abspecial"), QStringLiteral("product_splash")).toString();
    // The first file that loads wins, in this order. If none does, the label stays without a
    // picture.
    for (const char* ext : {"webp", "png", "jpeg", "jpg"}) {
        const QString path =
            localizedResourcePath(QStringLiteral(":/images/Resources/%1.%2").arg(base, QLatin1String(ext)));
        QPixmap pixmap(path);
        if (!pixmap.isNull()) {
            m_form->picAbout->setPixmap(pixmap);
            break;
        }
    }

    Style::setButtonIcon(m_form->btnClose, QStringLiteral(":/about/close"), QStringLiteral("None"));
    Style::setButtonIcon(m_form->btnVeltrin, QStringLiteral(":/about/veltrin"), QStringLiteral("AboutButton"),
                         QSize(85, 80));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(244, 244, 244));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // Sizes are design pixels: 13 at a scale of 1.5 becomes 20. The weights 50 and 75 are Normal
    // and Bold on Qt 5's scale.
    auto fontOf = [&](double px, int weight) {
        QFont f = getRobotoFont();
        f.setPixelSize(qRound(px * s));
        f.setWeight(weight);
        return f;
    };
    // Child widgets without a font of their own inherit this one; the three labels below override
    // it.
    setFont(fontOf(13, 50));
    m_form->txtName->setFont(fontOf(25, 75));
    m_form->txtVersion->setFont(fontOf(11, 50));
    m_form->txtCopyright->setFont(fontOf(11, 50));

    m_form->txtName->setText(productLine(Veltrin::organizationDisplayName().trimmed(), productDisplayName()));
    m_form->txtVersion->setText(QCoreApplication::translate("AboutDlg", "version") + QLatin1Char(' ') + m_version);
    m_form->txtCopyright->setText(yearsLine(copyrightFirstYear(), copyrightLastYear()));

    VeltrinApplication* app = VeltrinApplication::instance();
    // Read once for the link in doVeltrin, with English when there is no application object.
    m_language = app ? app->currentLanguage() : QStringLiteral("en");
    connect(m_form->txtVersion, &GUI::ClickableLabel::clicked, this, &About0::doFlipVersion);
    connect(m_form->btnVeltrin, &QToolButton::clicked, this, &About0::doVeltrin);
}

// The widgets are children in the dialog's tree and are deleted by Qt, so only the form structure
// is deleted here.
About0::~About0() { delete m_form; }

void About0::done(int result) { QDialog::done(result); }

void About0::buildForm()
{
    m_form = new Form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("About0"));
    setWindowModality(Qt::ApplicationModal);
    resize(690, 383);
    setMinimumSize(690, 383);
    // The width may grow, the height may not. The rows need 1 + 44 + 231 + 94 + 9 = 379 pixels
    // while the title row is 24 high; a taller title can exceed 383, which showEvent then
    // corrects.
    setMaximumSize(16777215, 383);

    auto* baseLayout = new QVBoxLayout(this);
    baseLayout->setObjectName(QStringLiteral("baseLayout"));
    baseLayout->setSpacing(0);
    // The wider right and bottom margins leave room for the shadow that paintEvent draws there.
    baseLayout->setContentsMargins(1, 1, 9, 9);
    auto* contentLayout = new QVBoxLayout;
    contentLayout->setObjectName(QStringLiteral("contentLayout"));
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    baseLayout->addLayout(contentLayout);

    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_6"));
    top->setSpacing(16);
    top->setContentsMargins(16, 10, 16, 10);
    m_form->txtName = new QLabel(this);
    m_form->txtName->setObjectName(QStringLiteral("txtName"));
    m_form->txtName->setTextFormat(Qt::RichText);
    top->addWidget(m_form->txtName);
    auto* versionBox = new QHBoxLayout;
    versionBox->setObjectName(QStringLiteral("horizontalLayout_3"));
    versionBox->setContentsMargins(0, 0, 0, 4);
    m_form->txtVersion = new GUI::ClickableLabel(this);
    m_form->txtVersion->setObjectName(QStringLiteral("txtVersion"));
    m_form->txtVersion->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    versionBox->addWidget(m_form->txtVersion);
    top->addLayout(versionBox);
    // The expanding spacer takes the spare width and pushes the close button to the right edge.
    top->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_form->btnClose = new QToolButton(this);
    m_form->btnClose->setObjectName(QStringLiteral("btnClose"));
    m_form->btnClose->setFixedSize(24, 24);
    m_form->btnClose->setFocusPolicy(Qt::NoFocus);
    m_form->btnClose->setIconSize(QSize(24, 24));
    top->addWidget(m_form->btnClose);
    contentLayout->addLayout(top);

    m_form->picAbout = new GUI::ClickableLabel(this);
    m_form->picAbout->setObjectName(QStringLiteral("picAbout"));
    // Fills the smallest window exactly: 690 less the margins of 1 and 9 is 680. Scaled contents
    // stretch the picture to this size without keeping its proportions.
    m_form->picAbout->setFixedSize(680, 231);
    m_form->picAbout->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_form->picAbout->setScaledContents(true);
    contentLayout->addWidget(m_form->picAbout);

    auto* band = new QHBoxLayout;
    band->setSpacing(0);
    band->setContentsMargins(16, 8, 16, 6);
    auto* left = new QWidget(this);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setSpacing(0);
    leftBox->setContentsMargins(0, 0, 0, 0);
    auto* textBox = new QVBoxLayout;
    textBox->setSpacing(2);
    textBox->setContentsMargins(0, 0, 0, 0);
    textBox->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Preferred));
    m_form->txtCopyright = new QLabel(this);
    m_form->txtCopyright->setObjectName(QStringLiteral("txtCopyright"));
    textBox->addWidget(m_form->txtCopyright);
    // Adding the inner layout also moves its label from the dialog to the left widget as parent,
    // since a layout's widgets must be children of the widget it manages.
    leftBox->addLayout(textBox);
    band->addWidget(left);
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("ButtonsWidget"));
    auto* buttonsBox = new QHBoxLayout(buttons);
    buttonsBox->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonsBox->setSpacing(0);
    buttonsBox->setContentsMargins(0, 0, 0, 0);
    auto* layButtons = new QHBoxLayout;
    layButtons->setObjectName(QStringLiteral("layButtons"));
    layButtons->setSpacing(10);
    layButtons->setContentsMargins(0, 0, 0, 0);
    m_form->btnVeltrin = new QToolButton(this);
    m_form->btnVeltrin->setObjectName(QStringLiteral("btnVeltrin"));
    m_form->btnVeltrin->setFixedSize(85, 80);
    m_form->btnVeltrin->setFocusPolicy(Qt::NoFocus);
    m_form->btnVeltrin->setIconSize(QSize(107, 100));
    m_form->btnVeltrin->setAutoRaise(true);
    layButtons->addWidget(m_form->btnVeltrin);
    buttonsBox->addLayout(layButtons);
    band->addWidget(buttons);
    contentLayout->addLayout(band);
    m_form->baseLayout = baseLayout;

    connect(m_form->btnClose, &QToolButton::clicked, this, &QDialog::accept);
}

QString About0::productLine(const QString& maker, const QString& product)
{
    // Both names are escaped because the label reads rich text; an ampersand or angle bracket in a
    // name then shows as itself. Without a maker the product name stands alone, without the
    // colour.
    if (maker.isEmpty())
        return product.toHtmlEscaped();
    return QStringLiteral(
               "<html><head><style>.company { color: #cc3333 }</style></head><body><span class=\"company\">") +
           maker.toHtmlEscaped() + QStringLiteral("</span> ") + product.toHtmlEscaped() +
           QStringLiteral("</body></html>");
}

QString About0::yearsLine(int first, int last)
{
    const QString maker = Veltrin::organizationName().toUpper();
    // Equal years are shown once, different ones as a range. The maker is filled in last, so that
    // a percent sign with a digit in its name is not taken for a placeholder.
    const QString notice =
        first == last
            ? QCoreApplication::translate("AboutDlg", "Copyright © %1 %2. ").arg(last).arg(maker)
            : QCoreApplication::translate("AboutDlg", "Copyright © %1-%2 %3. ").arg(first).arg(last).arg(maker);
    return notice + QCoreApplication::translate("AboutDlg", "All rights reserved.");
}

void About0::doFlipVersion()
{
    if (m_form->txtVersion->text().count(QLatin1Char('.')) == 3) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(buildDate()));
        // The first ten characters of the ISO form are the year, month and day, without the time.
        m_form->txtVersion->setText(QCoreApplication::translate("AboutDlg", "build") + QLatin1Char(' ') +
                                    when.toString(Qt::ISODate).left(10));
    } else {
        m_form->txtVersion->setText(QCoreApplication::translate("AboutDlg", "version") + QLatin1Char(' ') +
                                    m_version);
    }
}

void About0::doVeltrin()
{
    // The path is made of the language and the product name in lower case without spaces, so Photo
    // Tool becomes phototool.
    const QString page =
        makerSiteUrl() + QStringLiteral("/%1/%2/index.php?utm_source=about")
                             .arg(m_language.toLower(), productName().toLower().remove(QLatin1Char(' ')));
    QDesktopServices::openUrl(QUrl(page));
}

int showAboutDialog(QWidget* parent)
{
    About0 dialog(parent);
    if (GUI::isUnattended()) {
        qCWarning(logKernel(), "About box (unattended): closed at once");
        // Queued and not called directly, because exec shows the dialog anew; the timer fires once
        // its event loop runs, and exec returns as if the box had been accepted.
        QTimer::singleShot(0, &dialog, &QDialog::accept);
    }
    return dialog.exec();
}

/*
 * Measures the text of each widget under a root and reports the ones their style's rectangle would
 * cut. clippedTexts walks the tree and hands each widget to Checker::visit, which picks a
 * measuring method by class. Those methods ask the style for the contents rectangle, compute the
 * size the text needs and pass both to need(), which adds a line to the shared list when it
 * doesn't fit. A second check, wholeInParents, catches controls that fit their text but are
 * themselves cut by an ancestor.
 */
#include "TextFit.h"

#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace {

// The widgets' own option builders are protected; a pointer to the member
// reaches them without pretending the widget is of another class.
struct PushAccess : QPushButton {
    using QPushButton::initStyleOption;
};
// Naming the member through the derived struct passes the access check, while the pointer's type
// remains that of a QCheckBox member, so it can be called on an ordinary QCheckBox.
struct CheckAccess : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct RadioAccess : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct ToolAccess : QToolButton {
    using QToolButton::initStyleOption;
};
struct ComboAccess : QComboBox {
    using QComboBox::initStyleOption;
};
struct EditAccess : QLineEdit {
    using QLineEdit::initStyleOption;
};
struct TabAccess : QTabBar {
    using QTabBar::initStyleOption;
};

// A pixel of slack: an advance includes the last glyph's bearing.
constexpr int kSlack = 1;

// The room a line of text needs: its advance across, and down the height
// its glyphs' ink takes when the line is centred, as the painters centre it.
QSize lineSize(const QFontMetrics& fm, int flags, const QString& text)
{
    // Text with line breaks, or without ink such as a lone space, keeps this full size; the ink
    // correction below is for a single line.
    const QSize whole = fm.size(flags, text);
    if (text.contains(QLatin1Char('\n')))
        return whole;
    QString shown = text;
    // tightBoundingRect knows no mnemonic flag and would measure the ampersand as a glyph.
    if (flags & Qt::TextShowMnemonic)
        shown.remove(QLatin1Char('&'));
    const QRect ink = fm.tightBoundingRect(shown);
    if (ink.isEmpty())
        return whole;
    // The ink rectangle is relative to the baseline, so its top is usually negative. With ascent
    // 12, descent 4 and ink from -9 to -1, 3 rows are blank above and 4 below. Shrinking a centred
    // line takes the same amount from both ends, so the smaller blank counts twice: 16 - 2 * 3 =
    // 10 rows needed.
    const int above = fm.ascent() + ink.top(), below = fm.descent() - (ink.bottom() + 1);
    return QSize(whole.width(), fm.height() - 2 * std::max(0, std::min(above, below)));
}

class Checker {
public:
    QStringList found;

    // The width always has one pixel of slack: 41 needed in 40 passes, 42 is reported. The
    // height's slack is the caller's choice, and edit() sets it to 0.
    void need(const QWidget* w, const QString& text, QSize needed, QSize available, int slackDown = kSlack)
    {
        if (needed.width() <= available.width() + kSlack && needed.height() <= available.height() + slackDown)
            return;
        found << QStringLiteral("%1 \"%2\" \"%3\": needs %4x%5, has %6x%7")
                     .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text)
                     .arg(needed.width())
                     .arg(needed.height())
                     .arg(available.width())
                     .arg(available.height());
    }

    // Text beside an icon, as the common painters lay the two out.
    static QSize besideIcon(const QFontMetrics& fm, const QString& text, const QIcon& icon, QSize iconSize, int gap)
    {
        QSize s = lineSize(fm, Qt::TextShowMnemonic, text);
        // An icon widens the need by its width and the gap: text 30 wide with a 16 pixel icon and
        // a gap of 4 needs 50.
        if (!icon.isNull() && iconSize.isValid())
            s.rwidth() += iconSize.width() + gap; // only the text must fit its height
        return s;
    }

    void label(const QLabel* l)
    {
        if (l->text().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull() || l->movie())
            return;
        QString text = l->text();
        const bool rich =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        // Tags must not count as text, so the markup is reduced to its plain text, which is then
        // measured in the label's own font.
        if (rich) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        }
        const int m = l->margin();
        QRect r = l->contentsRect().adjusted(m, m, -m, -m);
        // A negative indent, QLabel's default, means none was set and takes nothing off.
        if (l->indent() > 0)
            r.setWidth(r.width() - l->indent());
        const QFontMetrics fm = l->fontMetrics();
        const int flags = l->buddy() ? int(Qt::TextShowMnemonic) : 0;
        if (l->wordWrap()) {
            // The height is left unbounded so that the result tells how many lines the text takes
            // at this width; the floor of 1 keeps the layout width positive when margins use up
            // the label.
            const QRect wrapped =
                fm.boundingRect(QRect(0, 0, std::max(1, r.width()), INT_MAX), flags | Qt::TextWordWrap, text);
            need(l, text, wrapped.size(), r.size());
        } else {
            need(l, text, lineSize(fm, flags, text), r.size());
        }
    }

    void push(const QPushButton* b)
    {
        QStyleOptionButton o;
        (b->*(&PushAccess::initStyleOption))(&o);
        QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        // The menu arrow shares the contents rectangle, so its width is not available to the text.
        if (b->menu())
            r.setWidth(r.width() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b));
        const QFontMetrics fm = b->fontMetrics();
        // Buttons of this shape break their text over lines, so the needed height depends on the
        // width, as with a wrapped label.
        if (b->property("veltrinShape").toString() == QLatin1String("PushWrapText")) {
            const QRect wrapped = fm.boundingRect(QRect(0, 0, std::max(1, r.width()), INT_MAX),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic, b->text());
            need(b, b->text(), wrapped.size(), r.size());
            return;
        }
        need(b, b->text(), besideIcon(fm, b->text(), o.icon, o.iconSize, 4), r.size());
    }

    // Check boxes and radio buttons differ just in class and style element. Access appears in no
    // parameter, so the caller has to name it.
    template <class Button, class Access>
    void indicator(const Button* b, QStyle::SubElement element)
    {
        QStyleOptionButton o;
        (b->*(&Access::initStyleOption))(&o);
        const QRect r = b->style()->subElementRect(element, &o, b);
        need(b, b->text(), besideIcon(b->fontMetrics(), b->text(), o.icon, o.iconSize, 4), r.size());
    }

    void tool(const QToolButton* b)
    {
        QStyleOptionToolButton o;
        (b->*(&ToolAccess::initStyleOption))(&o);
        // Without an icon the text shows whatever the button's style says.
        if (o.text.isEmpty() || (o.toolButtonStyle == Qt::ToolButtonIconOnly && !o.icon.isNull()))
            return;
        if (o.icon.isNull())
            o.toolButtonStyle = Qt::ToolButtonTextOnly;
        const QRect button = b->style()->subControlRect(QStyle::CC_ToolButton, &o, QStyle::SC_ToolButton, b);
        const int fw = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, b);
        // The frame is taken off all four sides: a 60 x 24 button with a frame of 2 leaves 56 x
        // 20.
        const QSize have = button.adjusted(fw, fw, -fw, -fw).size();
        const QFontMetrics fm = b->fontMetrics();
        const QSize text = lineSize(fm, Qt::TextShowMnemonic, o.text);
        // Starts as bare text and grows with the layout. Under an icon the wider part sets the
        // width and the heights add up: text of 40 x 10 below a 16 x 16 icon needs 40 x 26.
        QSize needed = text;
        if (o.toolButtonStyle == Qt::ToolButtonTextBesideIcon)
            needed = besideIcon(fm, o.text, o.icon, o.iconSize, 4);
        else if (o.toolButtonStyle == Qt::ToolButtonTextUnderIcon && !o.icon.isNull())
            needed = QSize(std::max(text.width(), o.iconSize.width()), text.height() + o.iconSize.height());
        need(b, o.text, needed, have);
    }

    void edit(const QLineEdit* e)
    {
        // displayText() is what is really drawn, for example the mask characters of a password
        // field; the placeholder shows only while the field is empty.
        const QString text = e->text().isEmpty() ? e->placeholderText() : e->displayText();
        if (text.isEmpty())
            return;
        QStyleOptionFrame o;
        (e->*(&EditAccess::initStyleOption))(&o);
        const QMargins tm = e->textMargins();
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
        r = r.marginsRemoved(tm);
        // The line edit keeps 2 pixels each side, and places its line as
        // its painter does: centred with the odd pixel below, or 1 pixel in
        // from the top or bottom. Its ink must lie inside the rectangle.
        const QFontMetrics fm = e->fontMetrics();
        const int line = std::max(fm.boundingRect(text).height(), fm.height());
        int top = r.y() + (r.height() - line + 1) / 2;
        // Checked against whole rows: in a rectangle of 20 rows starting at 0, a line of 15 starts
        // at row 1 when aligned to the top, and at 19 + 1 - 15 - 1 = 4 when aligned to the bottom,
        // leaving row 19 free.
        if (e->alignment() & Qt::AlignTop)
            top = r.y() + 1;
        else if (e->alignment() & Qt::AlignBottom)
            top = r.bottom() + 1 - line - 1;
        const QRect ink = fm.tightBoundingRect(text).translated(0, top + fm.ascent());
        // Counts the ink rows outside the rectangle. With rows 2 to 17 available and ink from 1 to
        // 18, one row is cut at each end, so need() gets a height of 18 against 16. With no slack
        // downwards, a single cut row is enough for a report.
        const int cut = ink.isEmpty() ? 0 : std::max(0, r.top() - ink.top()) + std::max(0, ink.bottom() - r.bottom());
        need(e, text, QSize(fm.horizontalAdvance(text), r.height() + cut), QSize(r.width() - 4, r.height()), 0);
    }

    void combo(const QComboBox* c)
    {
        if (c->isEditable() || c->currentText().isEmpty())
            return; // its line edit is checked itself
        QStyleOptionComboBox o;
        (c->*(&ComboAccess::initStyleOption))(&o);
        const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        QSize needed = besideIcon(c->fontMetrics(), o.currentText, o.currentIcon, o.iconSize, 4);
        needed.rwidth() += 2; // the label is drawn one pixel in from each side
        need(c, o.currentText, needed, r.size());
    }

    void tabs(const QTabBar* bar)
    {
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i).isEmpty() || !bar->isTabVisible(i))
                continue;
            QStyleOptionTab o;
            (bar->*(&TabAccess::initStyleOption))(&o, i);
            const QRect r = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &o, bar);
            // The text rectangle of a west or east tab is already turned to the text's direction.
            need(bar, bar->tabText(i), lineSize(bar->fontMetrics(), Qt::TextShowMnemonic, bar->tabText(i)), r.size());
        }
    }

    // A control with text that its ancestors cut (a column narrower than its
    // buttons, say). Scrolled contents are cut by design and left alone.
    void wholeInParents(const QWidget* w, const QWidget* root, const QString& text)
    {
        if (text.isEmpty() || w == root)
            return;
        QRect shown = w->rect();
        QPoint offset;
        // offset is the widget's origin in the coordinates of the ancestor being looked at, so the
        // opposite shift brings that ancestor's rectangle into the widget's own coordinates. A
        // button 80 wide at x = 30 in a column 100 wide keeps 70 pixels. The walk ends after the
        // root's rectangle, or at a window, whose position is not relative to its parent.
        for (const QWidget* p = w; p != root && p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
            if (p->parentWidget()->objectName() == QLatin1String("qt_scrollarea_viewport"))
                return;
            offset += p->pos();
            shown &= p->parentWidget()->rect().translated(-offset);
        }
        // No slack here: one hidden row or column is reported.
        if (shown != w->rect())
            found << QStringLiteral("%1 \"%2\" \"%3\": %4x%5 of it shown, %6x%7 wide")
                         .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text)
                         .arg(shown.width())
                         .arg(shown.height())
                         .arg(w->width())
                         .arg(w->height());
    }

    // Line edits and tab bars give an empty string, which makes wholeInParents skip them.
    static QString shownText(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            return l->pixmap(Qt::ReturnByValue).isNull() ? l->text() : QString();
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        if (auto* c = qobject_cast<const QComboBox*>(w))
            return c->currentText();
        return QString();
    }

    // Classes without a branch are passed over. A spin box or an editable combo box is still
    // covered, because its inner line edit is a child widget and gets its own visit.
    void visit(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            label(l);
        else if (auto* p = qobject_cast<const QPushButton*>(w))
            push(p);
        else if (auto* c = qobject_cast<const QCheckBox*>(w))
            indicator<QCheckBox, CheckAccess>(c, QStyle::SE_CheckBoxContents);
        else if (auto* r = qobject_cast<const QRadioButton*>(w))
            indicator<QRadioButton, RadioAccess>(r, QStyle::SE_RadioButtonContents);
        else if (auto* t = qobject_cast<const QToolButton*>(w))
            tool(t);
        else if (auto* e = qobject_cast<const QLineEdit*>(w))
            edit(e);
        else if (auto* cb = qobject_cast<const QComboBox*>(w))
            combo(cb);
        else if (auto* tb = qobject_cast<const QTabBar*>(w))
            tabs(tb);
    }
};

} // namespace

QStringList clippedTexts(const QWidget* root)
{
    Checker checker;
    if (!root)
        return checker.found;
    // The root is checked whatever its visibility, and has no ancestors to be compared with.
    checker.visit(root);
    // isVisibleTo() asks whether the widget would show if the root did, so a root that was never
    // shown can be checked too.
    for (const QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisibleTo(root) && w->width() > 0 && w->height() > 0) {
            checker.visit(w);
            checker.wholeInParents(w, root, Checker::shownText(w));
        }
    return checker.found;
}

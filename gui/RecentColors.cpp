/*
 * Keeps a row of colour cells ordered from newest to oldest. createCells must come first, since
 * PushColor and load have nothing to fill without cells. PushColor shifts the row and sets
 * modified; save and load work on the first m_usedCount cells under one shared settings path. A
 * click on a cell is passed on as ColorSelected and does not reorder the row by itself.
 */
#include "gui/RecentColors.h"

#include "datastorage/QImageConversion.h"
#include "gui/ColorWidget.h"
#include "kernel/SettingsViews.h"
#include "style/ExtendedPalette.h"
#include "style/StyleServices.h"

#include <QEvent>
#include <QHBoxLayout>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;

namespace {

QString rowPath(const SettingsGroupRO& group)
{
    const QString prefix = group.prefix();
    return prefix.isEmpty() ? QStringLiteral("Gradient/RecentColors") : prefix;
}

QString pointKey(int i) { return QStringLiteral("Point_%1").arg(i); }

void setWindowColor(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::All, QPalette::Window, colour);
    w->setPalette(pal);
    // Without auto-fill a child widget would not paint its window colour.
    w->setAutoFillBackground(true);
}

} // namespace

RecentColors::RecentColors(QWidget* parent) : QWidget(parent) {}

void RecentColors::createCells(int n)
{
    // The strip doubles as the mark that the row exists, so the n of the first call stays for
    // good.
    if (m_cellStrip)
        return;
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    setCursor(DataStorage::loadCursor("EyeDrop_32x32.png", 2, 15));

    m_cellStrip = new QWidget(this);
    m_cellStrip->setMaximumHeight(17);
    m_cellStrip->setMaximumWidth(145);
    auto* strip = new QHBoxLayout(m_cellStrip);
    strip->setSpacing(1);
    strip->setContentsMargins(1, 1, 1, 1);
    // The black shows through the one-pixel margins and gaps as grid lines.
    setWindowColor(m_cellStrip, Qt::black);
    row->addWidget(m_cellStrip);

    ColorWidget::FrameStyle frame;
    frame.frameColor = Style::extendedColor(int(Style::ExtendedRole::ColorComponent1), QColor());
    frame.frameWidth = 0;
    frame.frameRadius = 0;
    frame.frameRaised = false;
    frame.frameInner = false;
    for (int i = 1; i <= n; ++i) {
        auto* cell = new ColorWidget(this);
        setWindowColor(cell, QColor(180, 180, 180, 255));
        cell->setFrameStyle(frame);
        cell->swatchId = i;
        cell->clickMode = 2;
        cell->setFixedSize(15, 15);
        m_cells.push_back(cell);
        strip->addWidget(cell);
        connect(cell, &ColorWidget::colorSelected, this, &RecentColors::ColorSelected);
    }
    m_cellStrip->installEventFilter(this);
    setLayout(row);
}

bool RecentColors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_cellStrip || event->type() != QEvent::Resize || m_cells.empty())
        return false;
    const QSize cell = m_cells.front()->size();
    const int n = int(m_cells.size());
    m_cellStrip->setMaximumHeight(cell.height() + 2);
    // Each cell brings a one-pixel gap, plus one for the far edge: nine cells of 15 give 9 times
    // 16 plus 1, or 145.
    m_cellStrip->setMaximumWidth(n * (cell.width() + 1) + 1);
    if (QLayout* layout = m_cellStrip->layout()) {
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(1);
    }
    return true;
}

void RecentColors::PushColor(ColorExchange color)
{
    const int n = int(m_cells.size());
    if (n == 0)
        return;
    if (m_usedCount > 0 && color.IsEqual(m_cells[0]->color(), true))
        return;
    modified = true;
    // Where the shift ends: by default the first unused cell, or the last one in a full row, whose
    // colour drops out. An empty cell or an equal colour ends it sooner. With A, B, C in five
    // cells, pushing B gives B, A, C and pushing D gives D, A, B, C.
    int stop = std::min(n - 1, m_usedCount);
    for (int i = 0; i < m_usedCount; ++i) {
        if (m_cells[std::size_t(i)]->isEmpty() || color.IsEqual(m_cells[std::size_t(i)]->color(), true)) {
            stop = i;
            break;
        }
    }
    // Runs from the end, so each colour is copied on before its cell is overwritten.
    for (int i = stop; i >= 1; --i)
        if (!m_cells[std::size_t(i - 1)]->isEmpty())
            m_cells[std::size_t(i)]->setColor(m_cells[std::size_t(i - 1)]->color());
    m_cells[0]->setColor(color);
    // Equal only when the shift reached an unused cell; refilling a used cell leaves the count
    // alone.
    if (stop == m_usedCount)
        m_usedCount = std::min(stop + 1, n);
}

void RecentColors::save(const SettingsGroupRW& group)
{
    SettingsGroupRW row(group.store(), rowPath(group));
    row.setValue(QStringLiteral("Count"), m_usedCount);
    for (int i = 0; i < m_usedCount && i < int(m_cells.size()); ++i) {
        SettingsGroupRW point(row, pointKey(i));
        const ColorWidget* cell = m_cells[std::size_t(i)];
        if (cell->isEmpty())
            point.setValue(QStringLiteral("Empty"), true);
        else
            ColorExchange::Save(point, "Color", cell->color());
    }
    modified = false;
}

void RecentColors::load(const SettingsGroupRO& group)
{
    const SettingsGroupRO row(group.store(), rowPath(group));
    bool ok = false;
    // The count is then capped at the number of cells, so nothing loads before createCells.
    const int stored = row.value(QStringLiteral("Count"), 0).toInt(&ok);
    // A negative or garbled count reads as an empty row.
    m_usedCount = std::min(ok && stored > 0 ? stored : 0, int(m_cells.size()));
    for (int i = 0; i < m_usedCount; ++i) {
        const SettingsGroupRO point(row, pointKey(i));
        ColorWidget* cell = m_cells[std::size_t(i)];
        if (point.value(QStringLiteral("Empty"), false).toBool())
            cell->clearColor();
        else
            cell->setColor(ColorExchange::Load(point, "Color", ColorExchange::FromQColor(Qt::black)));
    }
}

} // namespace Veltrin::GUI

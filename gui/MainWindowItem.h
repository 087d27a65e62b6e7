#pragma once
// A layout item of a main-window dock layout holding one separator line, as
// the separator painter reads it (line, isEmpty, the widget's margins).
#include <QLine>
#include <QWidgetItem>

namespace Veltrin::GUI {

class MainWindowItem : public QWidgetItem {
public:
    MainWindowItem(QWidget* widget, const QLine& line) : QWidgetItem(widget), m_line(line) {}
    QLine line() const { return m_line; }
    void setLine(const QLine& line) { m_line = line; }
    // Empty without a widget or a line to draw.
    bool isEmpty() const override { return !widget() || m_line.isNull(); }

private:
    QLine m_line;
};

} // namespace Veltrin::GUI

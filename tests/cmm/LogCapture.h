/*
 * Swaps in its own Qt message handler at construction and puts the previous one back at
 * destruction; the static handler finds the object through one shared pointer, so only one capture
 * may live at a time.
 */
#pragma once
// Collects the messages written while it lives (category and text).
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture()
    {
        previous_ = qInstallMessageHandler(&LogCapture::handle);
        current() = this;
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;
    QString all() const { return lines.join(QString()); }
    bool contains(const QString& part) const { return all().contains(part); }

private:
    static LogCapture*& current()
    {
        static LogCapture* c = nullptr;
        return c;
    }
    static void handle(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
    {
        // Messages are not passed on to the previous handler. A null category leaves the text
        // before the colon empty.
        if (LogCapture* c = current())
            c->lines << QString::fromLatin1(ctx.category ? ctx.category : "") + QLatin1Char(':') + msg;
    }
    QtMessageHandler previous_ = nullptr;
};

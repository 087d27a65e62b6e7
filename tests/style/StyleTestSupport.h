#pragma once
// Shared pieces of the theme tests: an application object that answers the
// theme services the way the product's does, a fixture around it, and a
// capture of Qt's messages.
#include <QApplication>
#include <QImage>
#include <QMutex>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Stands in for the product's application object: settings, scale and the
// style-changed notification, with a log of the calls in their order.
class TestApp : public QApplication {
    Q_OBJECT
public:
    TestApp(int& argc, char** argv);
    Q_INVOKABLE QVariant settingValue(const QString& key, const QVariant& defaultValue);

    QVariantMap settings;
    QStringList calls;
    double scale = 1.0;

public slots:
    void setStyleScale(double scale);
    void emitStyleChanged();
};

// One application for the whole test program; each test starts from the
// classic light theme at scale 1 on a 2560 x 1440 stand-in screen.
class StyleAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    static TestApp* app;
};

// Collects Qt messages while alive.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    QStringList messages() const;
    QStringList warnings() const; // warnings, criticals and fatals
    bool contains(const QString& text) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous;
};

void writeFile(const QString& path, const QByteArray& content);

// A transparent premultiplied image to paint on.
QImage blankImage(int w, int h);
// The smallest rectangle holding every pixel that is not transparent (within an area when given).
QRect paintedBounds(const QImage& image, const QRect& within = QRect());

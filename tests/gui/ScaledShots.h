#pragma once
// The size guard of the screenshots taken at 100, 150 and 200 %: a window,
// dialog, palette or panel shot at 150 or 200 % is within 10 % of 1.5 or 2
// times its 100 % size in device pixels. A shot whose layout is meant to
// differ names itself, with the reason, in the table it is given.
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

class ScaledShots {
public:
    // Shot name to the reason its size does not follow the scale.
    using Exceptions = QHash<QString, const char*>;

    ScaledShots() = default;
    explicit ScaledShots(Exceptions exceptions) : m_exceptions(std::move(exceptions)) {}

    // Records a shot's device-pixel size; at 1.5 and 2 compares it with the
    // 100 % one (the shots at 100 % come first). One guard may serve the
    // instances of a test over the scales: they run in order, in one process.
    void check(const QString& name, double scale, QSize pixels)
    {
        if (scale == 1.0) {
            m_base.insert(name, pixels);
            return;
        }
        if (m_exceptions.contains(name))
            return;
        // A run of one scale alone (a filter by hand) has nothing to compare with.
        const auto base = m_base.constFind(name);
        if (base == m_base.constEnd())
            return;
        const auto within = [&](int at, int at100) { return std::fabs(at - scale * at100) <= 0.1 * scale * at100; };
        EXPECT_TRUE(within(pixels.width(), base->width()) && within(pixels.height(), base->height()))
            << name.toStdString() << " at " << int(scale * 100) << " %: " << pixels.width() << " x "
            << pixels.height() << ", at 100 %: " << base->width() << " x " << base->height();
    }
    void check(const QString& name, double scale, const QPixmap& shot)
    {
        check(name, scale, shot.size() * shot.devicePixelRatioF());
    }
    void check(const QString& name, double scale, const QImage& shot)
    {
        check(name, scale, shot.size() * shot.devicePixelRatioF());
    }
    // Grabs the widget, checks the shot's size and saves it; false when the file could not be written.
    bool shoot(QWidget* widget, const QString& name, double scale, const QString& path)
    {
        const QPixmap shot = widget->grab();
        check(name, scale, shot);
        return shot.save(path);
    }

private:
    Exceptions m_exceptions;
    QHash<QString, QSize> m_base;
};

#pragma once
#include <QVariantAnimation>

namespace Veltrin::GUI {

// An animation over integer values with linear interpolation.
class IntAnimation : public QVariantAnimation {
    Q_OBJECT
public:
    explicit IntAnimation(QObject* parent = nullptr);

signals:
    void valueChanged(int value);

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;
};

} // namespace Veltrin::GUI

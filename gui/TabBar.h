#pragma once
// The framework's tab bar; the tab painters know it by its class (tabs inside
// a floating dock).
#include <QTabBar>

namespace Veltrin::GUI {

class TabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr) : QTabBar(parent) {}
};

} // namespace Veltrin::GUI

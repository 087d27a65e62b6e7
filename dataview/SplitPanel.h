#pragma once
// The three buttons of the view bar that choose how the image window shows
// before and after: a mode button with a menu of five arrangements (tabs, or
// two views split left/right or top/bottom, continuous or as two copies), a
// swap button and a background button with a menu of four viewport colours.
// The panel keeps the buttons in step with the window's split signals and
// stores its choices in the settings.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QLayout;
class QButtonGroup;
class QMenu;
class QToolButton;
class QWidget;

namespace Veltrin::DataView {
class ImageWindow;
}

namespace Veltrin::GUI {

class SplitPanel : public QObject {
    Q_OBJECT
public:
    // Entries of the mode menu (their number in the settings is index + 1).
    enum Mode { Tabs, Vertical1, Vertical2, Horizontal1, Horizontal2, ModeCount };
    // Entries of the background menu (number in the settings is index + 1).
    enum Background { White, Gray, Black, Custom, BackgroundCount };
    static constexpr QRgb kDefaultCustom = 0xff1c0c58;

    explicit SplitPanel(QObject* parent = nullptr);

    // Builds the menus and, in the owner's layout, the mode, swap and
    // background buttons; the settings live under group.
    void init(QWidget* owner, DataView::ImageWindow* window, const QString& group);
    void saveSettings();
    void loadSettings();

    QToolButton* modeButton() const { return modeButton_; }
    QToolButton* swapButton() const { return swapButton_; }
    QToolButton* backgroundButton() const { return backgroundButton_; }
    QMenu* modeMenu() const { return modeMenu_; }
    QMenu* backgroundMenu() const { return backgroundMenu_; }
    QToolButton* modeEntry(int i) const { return modes_[i]; }
    QToolButton* backgroundEntry(int i) const { return backgrounds_[i]; }
    QColor grayColor() const { return gray_; }
    QColor customColor() const { return custom_; }
    // The number of the checked entry of each menu as stored, -1 for none.
    int checkedModeNumber() const;
    int checkedBackgroundNumber() const;

public slots:
    void setSplitMode();
    void splitModeChanged(int mode);
    void splitDirectionChanged(int direction);
    void menuExec();
    void Retranslate();
    void customColorMenuExec(const QPoint& global);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* menuButton(QLayout* layout, QButtonGroup* group, const QString& iconName);
    QMenu* buildMenu(QWidget* owner, QToolButton** entries, const char* const* icons, int count);
    void checkMode(int mode, int direction);
    void applyMode(int entry);
    void copyBackground(QToolButton* from);
    void renewCustomPalette();
    void setCustomColor(const QColor& colour);
    QColor backgroundColour(int entry) const;
    int indexOf(QToolButton* const* entries, int count, const QObject* button) const;

    QPointer<DataView::ImageWindow> window_;
    QString group_;
    QToolButton* modeButton_ = nullptr;
    QToolButton* swapButton_ = nullptr;
    QToolButton* backgroundButton_ = nullptr;
    QMenu* modeMenu_ = nullptr;
    QMenu* backgroundMenu_ = nullptr;
    QToolButton* modes_[ModeCount] = {};
    QToolButton* backgrounds_[BackgroundCount] = {};
    QColor gray_;
    QColor custom_;
};

} // namespace Veltrin::GUI

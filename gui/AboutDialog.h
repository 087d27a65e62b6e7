#pragma once
// The About box: splash picture, product line, version (click: build date),
// years line, a close button and a button to the product's web page.
#include <QDialog>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace Veltrin::GUI {
class ClickableLabel;
}

// Frameless dialog with a painted rounded background.
class AboutBase : public QDialog {
    Q_OBJECT
public:
    explicit AboutBase(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};

class About0 : public AboutBase {
    Q_OBJECT
public:
    explicit About0(QWidget* parent = nullptr);
    ~About0() override;

    void done(int result) override;
    // Neither Escape nor the window system closes the box; the close button does.
    void reject() override {}

    // The widgets, for the layout and its tests.
    struct Form {
        QVBoxLayout* baseLayout = nullptr;
        QLabel* txtName = nullptr;
        Veltrin::GUI::ClickableLabel* txtVersion = nullptr;
        QToolButton* btnClose = nullptr;
        Veltrin::GUI::ClickableLabel* picAbout = nullptr;
        QLabel* txtCopyright = nullptr;
        QToolButton* btnVeltrin = nullptr;
    };
    const Form& form() const { return *m_form; }

    // The product line as rich text (maker and product names escaped).
    static QString productLine(const QString& makerName, const QString& productDisplayName);
    // The years line: the notice with one year or a span, then the rights phrase.
    static QString yearsLine(int firstYear, int lastYear);

public slots:
    void doVeltrin();
    void doFlipVersion();

private:
    void buildForm();

    QString m_version;
    QString m_language;
    Form* m_form = nullptr;
};

// Builds the About box for a parent, runs it modally and returns exec's result.
// Unattended runs close it at once (accepted).
int showAboutDialog(QWidget* parent);

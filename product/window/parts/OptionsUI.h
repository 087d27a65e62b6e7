#pragma once
// The product's preferences dialog: interface language, scale and theme, the
// initial zoom of a new image, the deblur preview box size, where the hints
// show and whether the top control panel is locked. Every value lives in the
// root group of the application settings; OK writes them all and applies the
// language, theme and scale at once; the window's PluginUI::showOption runs
// the dialog and applies the rest (OptionsResult below).
#include "gui/FileOptionsDialog.h"

#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class OptionsUIClass;
}

class OptionsUI : public Veltrin::GUI::FileOptionsDialog {
    Q_OBJECT
public:
    explicit OptionsUI(QWidget* parent = nullptr);
    ~OptionsUI() override;

    Ui::OptionsUIClass& form() { return *ui; }

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnReset_clicked();

private:
    std::unique_ptr<Ui::OptionsUIClass> ui;
    QString initialStyle;
    double initialScale = 0.0;
};

// What PluginUI::showOption applies after an accepted dialog, read from the
// settings before and after it: a theme colour refresh, the deblur preview
// size, the stroke overlay opacity, the roll-up buttons and the hint panels.
struct OptionsSnapshot {
    bool lockPanel = true; // "Topbar/LockPanel"
    QString style;         // "Style" ("Unknown" when absent)
    double scale = 0.0;    // "UIScale"
    int previewSize = 500; // "MixmapLumidor/Option/PreviewSize"
    double penAlpha = 0.6; // "PenAlpha"
    int hintsPosition = 0; // "showHints": 0 right, 1 left, 2 hidden
    static OptionsSnapshot read();
};

struct OptionsResult {
    bool themeChanged = false; // run the window's theme colour refresh
    bool lockChanged = false;  // roll-up buttons visible exactly when unlocked
    OptionsSnapshot after;
};

// Runs the dialog modally over parent; nothing when it is not accepted.
// PluginUI::showOption applies the result: preview size to the deblur
// filter when it differs, PenAlpha to DataUtils and the stroke overlay,
// the lock to the roll-up bar, the hint panels by hintsPosition.
std::optional<OptionsResult> runOptionsDialog(QWidget* parent);

#pragma once
// The Stroke tab of the vector-layer panels: edits one ShapeStroke in place
// (outline on or off, colour, opacity, width in pixels, dash style, cap and
// join) and announces every change with DefferedUpdate. Any outline edit
// while the stroke is off switches it on first.
#include "document/ui/BaseAutomationUI.h"
#include "document/vector/ShapeFillStroke.h"

#include <memory>

class QAction;
class QToolButton;

namespace Veltrin::Document {

namespace Detail {
struct ShapesStrokeForm;
}

class ShapesStrokeUI : public BaseAutomationUI {
    Q_OBJECT
public:
    // The owner keeps the record alive as long as the panel; no widgets yet.
    explicit ShapesStrokeUI(ShapeStroke* stroke);
    ~ShapesStrokeUI() override;

    // Once, after the owner loaded the record: the backup and the form.
    void Init();
    // The record as Init found it.
    const ShapeStroke& Backup() const { return backup_; }

signals:
    void DefferedUpdate();

private slots:
    void Retranslate();
    void OnStrokeDefaults();
    void OnModeClicked();
    void OnColorChanged(Veltrin::DataStorage::ColorExchange color);
    void OnColorFinished(Veltrin::DataStorage::ColorExchange color);
    void OnOpacity(int value);
    void OnStrokeStyleChanged();
    void OnStrokeCapStyleChanged(QAction* action);
    void OnStrokeJoinStyleChanged(QAction* action);
    void onTextChanged(const QString& text);
    void OnStrokeWidthChanged(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Switches a stroke that is off to solid; whether it did. Emits nothing.
    bool EnsureSolid();
    void SyncMode();
    void UpdateControls();
    // The style buttons checked for the style and the style button showing it.
    void ShowStyle(int style);
    // Cap or join from a menu: stored, shown, announced.
    void ChangeChoice(QToolButton* button, QAction* action, int32_t& field);

    ShapeStroke* stroke_;
    ShapeStroke backup_;
    std::unique_ptr<Detail::ShapesStrokeForm> form_;
};

} // namespace Veltrin::Document

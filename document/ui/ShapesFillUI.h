#pragma once
// The Fill tab of the vector-layer panels: edits one ShapeFill in place (no
// fill, a solid colour or a gradient with its stops, type, reverse, dither,
// alignment, scale, angle, smoothness and opacity) and announces every
// change with DefferedUpdate, which the owner handles at once by pushing
// the record into the layer. It never touches the document itself.
#include "document/ui/BaseAutomationUI.h"
#include "document/vector/ShapeFillStroke.h"

#include <memory>

class QAction;

namespace Veltrin::Document {

namespace Detail {
struct ShapesFillForm;
}

class ShapesFillUI : public BaseAutomationUI {
    Q_OBJECT
public:
    // The owner keeps the record alive as long as the panel; no widgets yet.
    explicit ShapesFillUI(ShapeFill* fill);
    ~ShapesFillUI() override;

    // Once, after the owner loaded the record: the backup and the form.
    void Init();
    // The record as Init found it.
    const ShapeFill& Backup() const { return backup_; }

signals:
    void DefferedUpdate();

private slots:
    void Retranslate();
    void OnFillDefaults();
    void onTextChanged(const QString& text);
    void OnModeClicked();
    void OnGrEditChanged();
    void OnGrTypeChanged(QAction* action);
    void OnGrReverseChanged(bool on);
    void OnGrDitherChanged(bool on);
    void OnGrLayerAlignChanged(bool on);
    void OnGrScale(int value);
    void OnGrRotate(int value);
    void OnGrSmooth(int value);
    void OnOpacity(int value);
    void OnColorChanged(Veltrin::DataStorage::ColorExchange color);
    void OnColorFinished(Veltrin::DataStorage::ColorExchange color);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SyncMode();
    void UpdateControls();

    ShapeFill* fill_;
    ShapeFill backup_;
    std::unique_ptr<Detail::ShapesFillForm> form_;
};

} // namespace Veltrin::Document

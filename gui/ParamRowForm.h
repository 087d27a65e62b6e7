#pragma once
// The form shared by the parameter rows: caption, (empty) suffix label and
// spin box on the first line, the slider under them.
#include <QPointer>

class QFrame;
class QHBoxLayout;
class QLabel;
class QSlider;
class QSpinBox;
class QVBoxLayout;
class QWidget;
class VeltrinSlider;

namespace Veltrin::GUI {

struct ParamRowForm {
    QVBoxLayout* rowLayout = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* labelSuffix = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpinBox* spinBox = nullptr;
    VeltrinSlider* slider = nullptr;

    // Builds the children on the row; the class name is the texts' translation context.
    void setupUi(QFrame* row, const char* className, const char* layoutName);
    void retranslateUi(QFrame* row, const char* className);
};

// A row is quiet while disabled (itself or through an ancestor) or blocked.
bool isQuietRow(const QWidget* row);
// Whether a slider move should hand the keyboard to the row's spin box: the
// row is visible, the box has no focus and the pointer is over the slider.
bool wantsSpinBoxFocus(const QWidget* row, const QSpinBox* box, const QWidget* slider);
// Focus the box and select its text, so that typing replaces the value.
void focusAndSelect(QSpinBox* box);
// While the slider is dragged, a focused box keeps its new text selected.
void keepSelectedWhileDragging(const QSlider* slider, QSpinBox* box);

// The inset of a control's own frame: none without a frame, the line width of
// a plain panel, the frame width otherwise.
int frameInset(const QFrame* frame);

// Writes into a child with its signals blocked, restoring its previous state.
template <class Obj, class F>
void blockedWrite(Obj* object, F&& write)
{
    const bool was = object->blockSignals(true);
    write();
    object->blockSignals(was);
}

} // namespace Veltrin::GUI

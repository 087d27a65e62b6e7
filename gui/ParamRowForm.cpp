/*
 * Creates the children of a parameter row and holds the small decisions its handlers share.
 * setupUi builds the layouts and controls, fills in texts through retranslateUi and then clears
 * the unit. The focus helpers work as a pair after a slider move: wantsSpinBoxFocus decides,
 * focusAndSelect acts.
 */
#include "gui/ParamRowForm.h"

#include "gui/SpinBoxClamp.h"
#include "gui/VeltrinSlider.h"
#include "style/StyleElements.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace Veltrin::GUI {

void ParamRowForm::setupUi(QFrame* row, const char* className, const char* layoutName)
{
    if (row->objectName().isEmpty())
        row->setObjectName(QString::fromLatin1(className));
    row->resize(248, 50);
    rowLayout = new QVBoxLayout(row);
    rowLayout->setObjectName(QString::fromLatin1(layoutName));
    rowLayout->setSpacing(4);
    rowLayout->setContentsMargins(0, 0, 0, 0);

    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(0);

    label = new QLabel(row);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    hboxLayout->addWidget(label);

    labelSuffix = new QLabel(row);
    labelSuffix->setObjectName(QStringLiteral("labelSuffix"));
    labelSuffix->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    hboxLayout->addWidget(labelSuffix);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    // Qt takes -1 as a margin left unset, so this sets just the 4 px gap before the box.
    horizontalLayout->setContentsMargins(4, -1, -1, -1);
    spinBox = new QSpinBox(row);
    spinBox->setObjectName(QStringLiteral("ParamBox"));
    clampTypedValues(spinBox);
    horizontalLayout->addWidget(spinBox);
    hboxLayout->addLayout(horizontalLayout);
    rowLayout->addLayout(hboxLayout);

    slider = new VeltrinSlider(row);
    slider->setObjectName(QStringLiteral("ParamSlider"));
    slider->setOrientation(Qt::Horizontal);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rowLayout->addWidget(slider);

    label->setBuddy(spinBox);
    retranslateUi(row, className);

    spinBox->setMinimumWidth(row->style()->pixelMetric(QStyle::PixelMetric(Style::PM_ParamSpinBoxWidth)));
    // Must follow retranslateUi, which writes the placeholder ", %". Calling retranslateUi again
    // brings back that placeholder and the caption "TextLabel", so the row's own texts have to be
    // set after it.
    labelSuffix->setText(QString());
}

void ParamRowForm::retranslateUi(QFrame*, const char* className)
{
    // Any other class name falls back to the VeltrinParamClass context.
    if (qstrcmp(className, "PowerParamClass") == 0) {
        label->setText(QApplication::translate("PowerParamClass", "TextLabel"));
        labelSuffix->setText(QApplication::translate("PowerParamClass", ", %"));
    } else {
        label->setText(QApplication::translate("VeltrinParamClass", "TextLabel"));
        labelSuffix->setText(QApplication::translate("VeltrinParamClass", ", %"));
    }
}

int frameInset(const QFrame* frame)
{
    // frameStyle() combines shape and shadow, so these tests match a bare shape with no shadow
    // bits. Panel | Sunken is not equal to Panel and takes frameWidth(); so does the QFrame
    // default NoFrame | Plain, whose frame width is 0.
    if (frame->frameStyle() == QFrame::NoFrame)
        return 0;
    if (frame->frameStyle() == QFrame::Panel)
        return frame->lineWidth();
    return frame->frameWidth();
}

bool isQuietRow(const QWidget* row) { return !row->isEnabled() || row->signalsBlocked(); }

bool wantsSpinBoxFocus(const QWidget* row, const QSpinBox* box, const QWidget* slider)
{
    if (!row->isVisible() || box->hasFocus())
        return false;
    // The pointer test tells a move made by hand on the slider from one made by code while the
    // pointer is elsewhere.
    return slider->rect().contains(slider->mapFromGlobal(QCursor::pos()));
}

void keepSelectedWhileDragging(const QSlider* slider, QSpinBox* box)
{
    // Call it after the new value is written, because selectAll covers just the text present at
    // that moment.
    if (slider->isSliderDown() && box->hasFocus())
        box->selectAll();
}

void focusAndSelect(QSpinBox* box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

} // namespace Veltrin::GUI

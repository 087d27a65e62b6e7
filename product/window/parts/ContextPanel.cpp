/*
 * Builds a popup that copies the checked tool's option controls, passes edits on to the window's
 * own controls and takes itself apart once it is answered. exec() asks make() for the panel and
 * places it; reset() and accept() then work on what make() recorded. Three lists share one index,
 * the binding's position: the window's control, the panel's copy and the value at opening. They
 * are filled together in make() and emptied together in accept(), so a step that adds to one must
 * keep the others in line.
 */
#include "product/window/parts/ContextPanel.h"

#include "gui/PopupDialog.h"
#include "gui/PowerParam.h"
#include "gui/VeltrinParam.h"
#include "gui/VeltrinSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using Veltrin::GUI::ContextUiEvent;

// The tool table is held by reference and read anew on later calls, so it must outlive this
// object.
ContextPanel::ContextPanel(QWidget* view, ToolTable& tools, std::function<void()> onToolValueChanged)
    : QObject(view), view_(view), tools_(tools), onToolValueChanged_(std::move(onToolValueChanged))
{}

// The panel is a child of the view, not of this object, so it is deleted here by hand. If the view
// has already deleted it, the QPointer is null and the delete does nothing.
ContextPanel::~ContextPanel()
{
    delete panel_;
    delete popup_;
}

QWidget* ContextPanel::make()
{
    qWarning("MakeContextUI() enter\n");
    const ToolEntry* entry = checkedTool(tools_);
    if (!entry || entry->bindings.isEmpty()) {
        qWarning("MakeContextUI() exit 1\n");
        return nullptr;
    }
    // A panel that still exists is returned with the rows it was built with; only accept() or its
    // deletion leads to a new build.
    if (!panel_) {
        qWarning("MakeContextUI() make\n");
        // A null control stands for a separator and keeps its place in the list, so that index i
        // still means binding i in reset().
        sources_.clear();
        for (const ToolBinding& b : entry->bindings)
            sources_ << b.control;
        auto* panel = new QWidget(view_, Qt::Popup | Qt::FramelessWindowHint);
        panel_ = panel;
        panel->setMinimumWidth(200);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        panel->setProperty("ContextUI", true);
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(2);
        controls_ = QVector<QWidget*>(sources_.size(), nullptr);
        initialValues_ = QVector<QVariant>(sources_.size());
        // Called for number rows, whose value change must reach the tool as well as the window's
        // control.
        const auto changed = [this] {
            if (onToolValueChanged_)
                onToolValueChanged_();
        };
        for (int i = 0; i < sources_.size(); ++i) {
            QWidget* source = sources_[i];
            if (!source) {
                auto* line = new QFrame(panel);
                line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
                line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                layout->addWidget(line);
            } else if (auto* check = qobject_cast<QCheckBox*>(source)) {
                auto* mine = new QCheckBox(check->text(), panel);
                mine->setStatusTip(check->statusTip());
                // The state is copied before the signal is connected, so filling the panel does
                // not echo back into the window's control. The other kinds of row keep the same
                // order.
                mine->setChecked(check->isChecked());
                connections_ << connect(mine, &QCheckBox::toggled, check, &QCheckBox::setChecked);
                initialValues_[i] = check->isChecked();
                controls_[i] = mine;
                layout->addWidget(mine);
            } else if (auto* combo = qobject_cast<QComboBox*>(source)) {
                auto* row = new QHBoxLayout;
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(4);
                auto* label = new QLabel(combo->windowTitle(), panel);
                label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                auto* mine = new QComboBox(panel);
                mine->setIconSize(QSize(0, 0));
                mine->setStatusTip(combo->statusTip());
                for (int k = 0; k < combo->count(); ++k)
                    mine->addItem(combo->itemText(k));
                mine->setCurrentIndex(combo->currentIndex());
                connections_ << connect(mine, qOverload<int>(&QComboBox::currentIndexChanged), combo,
                                        &QComboBox::setCurrentIndex);
                // Remembered as an index, not as text, because pushValue() restores a combo box
                // through its index.
                initialValues_[i] = combo->currentIndex();
                controls_[i] = mine;
                row->addWidget(label);
                row->addWidget(mine);
                layout->addLayout(row);
            } else if (auto* param = qobject_cast<VeltrinParam*>(source)) {
                auto* mine = new VeltrinParam(panel);
                mine->setText(param->text());
                mine->setStatusTip(param->statusTip());
                mine->setRange(param->slider()->minimum(), param->slider()->maximum());
                mine->setValue(param->value());
                mine->spinBox()->setMinimumWidth(
                    std::max(mine->spinBox()->minimumWidth(), param->spinBox()->minimumWidth()));
                mine->setCalculateInterval(500);
                // Two links per number row: slider moves go to the window's control, while value
                // changes run the tool callback. A value set by code may therefore not reach the
                // window's control through this link, which is why reset() sets both.
                connections_ << connect(mine, &VeltrinParam::sliderChanged, param, &VeltrinParam::setIntValue);
                connections_ << connect(mine, qOverload<int>(&VeltrinParam::valueChanged), this, changed);
                initialValues_[i] = param->value();
                controls_[i] = mine;
                layout->addWidget(mine);
            } else if (auto* power = qobject_cast<PowerParam*>(source)) {
                auto* mine = new PowerParam(panel);
                mine->setText(power->text());
                mine->setStatusTip(power->statusTip());
                int lo = 0, hi = 0, knee = 0;
                power->range(lo, hi, knee);
                mine->setRange(lo, hi, knee);
                mine->setValue(power->spinBox()->value());
                mine->spinBox()->setMinimumWidth(
                    std::max(mine->spinBox()->minimumWidth(), power->spinBox()->minimumWidth()));
                mine->setCalculateInterval(500);
                connections_ << connect(mine, &PowerParam::sliderChanged, power, &PowerParam::setValue);
                connections_ << connect(mine, &PowerParam::valueChanged, this, changed);
                initialValues_[i] = power->spinBox()->value();
                controls_[i] = mine;
                layout->addWidget(mine);
            }
        }
        auto* button = new QPushButton(QCoreApplication::translate("OptionsUIClass", "Default"), panel);
        defaultButton_ = button;
        connections_ << connect(button, &QPushButton::clicked, this, &ContextPanel::reset);
        layout->addWidget(button, 0, Qt::AlignRight);
        panel->setLayout(layout);
        if (!popup_) {
            popup_ = new ContextUiEvent(view_);
            popup_->movable = false;
        }
        panel->installEventFilter(popup_);
        // The popup object can outlive a panel that was deleted without an answer and is then used
        // again; the unique connection keeps accept() from being called twice for one answer.
        connect(popup_.data(), &ContextUiEvent::accept, this, &ContextPanel::accept, Qt::UniqueConnection);
    }
    // Cleared on each call, for a reused panel too, so the coming answer counts as a new one.
    popup_->decided = false;
    qWarning("MakeContextUI() exit\n");
    return panel_;
}

// With an available area of 1920 by 1080 at the origin, right() is 1919. A 200 by 100 panel for a
// cursor at (1900, 500) starts from (1898, 498); x is cut to 1919 - 200 - 1 = 1718 and y stays
// 498, below its limit of 978.
QPoint ContextPanel::placement(QPoint cursor, QSize size, const QRect& available)
{
    const QPoint p = cursor - QPoint(2, 2);
    return {std::min(p.x(), available.right() - size.width() - 1),
            std::min(p.y(), available.bottom() - size.height() - 1)};
}

void ContextPanel::exec(QPoint cursor)
{
    qWarning("ExecContextUI() enter\n");
    if (QWidget* panel = make()) {
        // The panel has not been shown yet, so its size comes from the layout's hint, raised to
        // the minimum width set in make().
        const QSize size = panel->sizeHint().expandedTo(panel->minimumSize());
        const QPoint p = cursor - QPoint(2, 2);
        QScreen* screen = QGuiApplication::screenAt(p);
        // The shifted point can lie on no screen: a cursor at (0, 0) gives (-2, -2). The primary
        // screen then serves; with no screen at all, an area twice the panel's size at that point
        // leaves the position as it is.
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(p, size * 2);
        panel->move(placement(cursor, size, available));
        panel->show();
        panel->activateWindow();
    }
    qWarning("ExecContextUI() exit\n");
}

// Sets a value through the control's normal setter, so connected slots still run when it changes.
// A null control or one of another type matches no cast and is left alone.
void ContextPanel::pushValue(QWidget* control, const QVariant& value)
{
    if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(value.toBool());
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(value.toInt());
    else if (auto* param = qobject_cast<VeltrinParam*>(control))
        param->setValue(value.toInt());
    else if (auto* power = qobject_cast<PowerParam*>(control))
        power->setValue(value.toInt());
}

// Puts the defaults into the tool's bindings, the panel and the window's controls, then runs the
// callback once more at the end. The values from opening stay as they were, so cancelling after a
// reset still brings those back. With no panel built the lists are empty and only the callback
// runs.
void ContextPanel::reset()
{
    ToolEntry* entry = checkedTool(tools_);
    if (!entry)
        return;
    for (int i = 0; i < sources_.size() && i < entry->bindings.size(); ++i) {
        if (!sources_[i])
            continue;
        ToolBinding& b = entry->bindings[i];
        b.value = b.defaultValue;
        pushValue(controls_[i], b.value);
        // A panel row moved only by its value reports no slider move: the
        // window's control takes the value itself.
        pushValue(sources_[i], b.value);
    }
    if (onToolValueChanged_)
        onToolValueChanged_();
}

// Ends the panel's life, whichever way it was answered. A second call finds no panel and returns
// early.
void ContextPanel::accept(bool accepted)
{
    qWarning("AcceptContextUI() enter\n");
    if (!panel_) {
        qWarning("AcceptContextUI() exit 0\n");
        return;
    }
    // Only the window's controls are put back, since the panel's copies are about to go. This
    // comes before the callback, so that the tool takes the restored values.
    if (!accepted)
        for (int i = 0; i < sources_.size(); ++i)
            if (sources_[i])
                pushValue(sources_[i], initialValues_[i]);
    if (onToolValueChanged_)
        onToolValueChanged_();
    // The panel is deleted later, from the event loop, and until then its controls could still
    // drive the window's; the links are cut first.
    for (const QMetaObject::Connection& c : connections_)
        disconnect(c);
    connections_.clear();
    controls_.clear();
    initialValues_.clear();
    sources_.clear();
    if (popup_) {
        disconnect(popup_.data(), &ContextUiEvent::accept, this, &ContextPanel::accept);
        panel_->removeEventFilter(popup_);
        popup_->setParent(nullptr);
        // This slot runs from a signal of this very object, so deleting it at once would destroy
        // the sender while it is still emitting.
        popup_->deleteLater();
        popup_ = nullptr;
    }
    panel_->deleteLater();
    panel_ = nullptr;
    // A plain pointer, which unlike the QPointers does not clear itself when the button goes with
    // its panel.
    defaultButton_ = nullptr;
    qWarning("AcceptContextUI() exit\n");
}

/*
 * Builds a layer's blend panel and turns each widget change into an edit of a writable copy of
 * that layer. The constructor shows the layer's values, start opens the transaction, the change
 * slots edit, and accept closes it. Each slot compares the new value with the current one, asks
 * for a writable object through the edit helpers, writes to it, then calls UpdateLayerChannels and
 * EmitChanges on the workspace. The initial pointer stays on the layer as it was, the current ones
 * follow the newest state, and the edited ones stay null until a first edit, which is how accept
 * knows what was touched.
 */
#include "document/ui/CombinerUI.h"

#include "datastorage/ChannelTypes.h"
#include "document/ui/BlendModeCombo.h"
#include "document/base/PropertyPanels.h"
#include "document/workspace/WorkSpace.h"
#include "gui/Param.h"
#include "gui/RangeGradientSlider.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace Veltrin::Document {

namespace Detail {

// The widgets of the form "CombinerUIClass".
struct CombinerUIForm {
    // The widgets belong to the panel through Qt's parent tree; these are plain pointers, so
    // destroying the form deletes none of them.
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* groupBox_General = nullptr;
    QLabel* label = nullptr;
    QComboBox* cbBlendMode = nullptr;
    GUI::Param* slOpacity = nullptr;
    QFrame* line = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    GUI::Param* slFill = nullptr;
    QLabel* label_3 = nullptr;
    std::array<QCheckBox*, 4> checkBoxCh{};
    QGroupBox* groupBoxBlendIf = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* vThisLayerMin = nullptr;
    QLabel* vThisLayerMax = nullptr;
    GUI::RangeGradientSlider* slThisLayer = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* vUnderLayerMin = nullptr;
    QLabel* vUnderLayerMax = nullptr;
    GUI::RangeGradientSlider* slUnderLayer = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};

namespace {

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A null parent gives a free-standing grid that can be nested later with addLayout, as
// gridLayout_3 is.
QGridLayout* grid(QWidget* parent, int left, int top, int right, int bottom)
{
    auto* g = new QGridLayout(parent);
    g->setSpacing(4);
    g->setContentsMargins(left, top, right, bottom);
    return g;
}

} // namespace

void CombinerUIForm::setupUi(QWidget* panel)
{
    panel->setObjectName(QStringLiteral("CombinerUIClass"));
    panel->resize(270, 209);
    panel->setMinimumWidth(270);
    verticalLayout = named(new QVBoxLayout(panel), "verticalLayout");
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(4, 4, 4, 4);

    groupBox_General = named(new QGroupBox(panel), "groupBox_General");
    groupBox_General->setFlat(true);
    QGridLayout* general = grid(groupBox_General, 4, 4, 4, 4);
    label = named(new QLabel(groupBox_General), "label");
    general->addWidget(label, 0, 0);
    cbBlendMode = named(new QComboBox(groupBox_General), "cbBlendMode");
    cbBlendMode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cbBlendMode->setIconSize(QSize(0, 0));
    general->addWidget(cbBlendMode, 0, 1, 1, 6);
    slOpacity = named(new GUI::Param(groupBox_General), "slOpacity");
    general->addWidget(slOpacity, 1, 0, 1, 7);
    verticalLayout->addWidget(groupBox_General);

    line = named(new QFrame(panel), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);

    gridLayout_3 = grid(nullptr, 4, 0, 4, 4);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    slFill = named(new GUI::Param(panel), "slFill");
    gridLayout_3->addWidget(slFill, 0, 0, 1, 6);
    label_3 = named(new QLabel(panel), "label_3");
    gridLayout_3->addWidget(label_3, 1, 0);
    for (int i = 0; i < 4; ++i) {
        checkBoxCh[std::size_t(i)] = new QCheckBox(panel);
        checkBoxCh[std::size_t(i)]->setObjectName(QStringLiteral("checkBoxCh%1").arg(i + 1));
        gridLayout_3->addWidget(checkBoxCh[std::size_t(i)], 1, i + 1);
    }
    // The stretching spacer sits in the column after the four boxes and takes up the spare width,
    // so the boxes stay together on the left.
    gridLayout_3->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);
    verticalLayout->addLayout(gridLayout_3);

    groupBoxBlendIf = named(new QGroupBox(panel), "groupBoxBlendIf");
    groupBoxBlendIf->setFlat(true);
    QGridLayout* blendIf = grid(groupBoxBlendIf, 4, 4, 4, 4);
    label_4 = named(new QLabel(groupBoxBlendIf), "label_4");
    blendIf->addWidget(label_4, 0, 0);
    vThisLayerMin = named(new QLabel(groupBoxBlendIf), "vThisLayerMin");
    blendIf->addWidget(vThisLayerMin, 0, 1);
    vThisLayerMax = named(new QLabel(groupBoxBlendIf), "vThisLayerMax");
    blendIf->addWidget(vThisLayerMax, 0, 2);
    slThisLayer = named(new GUI::RangeGradientSlider(groupBoxBlendIf), "slThisLayer");
    slThisLayer->setMinimumHeight(13);
    blendIf->addWidget(slThisLayer, 1, 0, 1, 3);
    label_5 = named(new QLabel(groupBoxBlendIf), "label_5");
    blendIf->addWidget(label_5, 2, 0);
    vUnderLayerMin = named(new QLabel(groupBoxBlendIf), "vUnderLayerMin");
    blendIf->addWidget(vUnderLayerMin, 2, 1);
    vUnderLayerMax = named(new QLabel(groupBoxBlendIf), "vUnderLayerMax");
    blendIf->addWidget(vUnderLayerMax, 2, 2);
    slUnderLayer = named(new GUI::RangeGradientSlider(groupBoxBlendIf), "slUnderLayer");
    slUnderLayer->setMinimumHeight(13);
    blendIf->addWidget(slUnderLayer, 3, 0, 1, 3);
    verticalLayout->addWidget(groupBoxBlendIf);
    // The grid's 4 px let a long caption ("Underlying Layer") read into its
    // first value: the two value columns share the width beside the captions,
    // each low value centred in its column and each high one ending where
    // the slider ends, over the handles they stand for.
    blendIf->setColumnStretch(1, 1);
    blendIf->setColumnStretch(2, 1);
    for (QLabel* low : {vThisLayerMin, vUnderLayerMin})
        low->setAlignment(Qt::AlignCenter);
    for (QLabel* high : {vThisLayerMax, vUnderLayerMax})
        high->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    retranslateUi(panel);
}

void CombinerUIForm::retranslateUi(QWidget*)
{
    groupBox_General->setTitle(QCoreApplication::translate("CombinerUIClass", "General"));
    label->setText(QCoreApplication::translate("CombinerUIClass", "Blend Mode"));
    slOpacity->setText(QCoreApplication::translate("CombinerUIClass", "Opacity"));
    slFill->setText(QCoreApplication::translate("CombinerUIClass", "Fill Opacity"));
    label_3->setText(QCoreApplication::translate("CombinerUIClass", "Channels"));
    // Captions for the bare form only: start gives each box it uses the name of its channel and
    // hides the others, and the constructor replaces the threshold texts below. Running this again
    // later would overwrite both.
    checkBoxCh[0]->setText(QCoreApplication::translate("CombinerUIClass", "C"));
    checkBoxCh[1]->setText(QCoreApplication::translate("CombinerUIClass", "M"));
    checkBoxCh[2]->setText(QCoreApplication::translate("CombinerUIClass", "I"));
    checkBoxCh[3]->setText(QCoreApplication::translate("CombinerUIClass", "K"));
    groupBoxBlendIf->setTitle(QCoreApplication::translate("CombinerUIClass", "Blend If"));
    label_4->setText(QCoreApplication::translate("CombinerUIClass", "This Layer"));
    vThisLayerMin->setText(QCoreApplication::translate("CombinerUIClass", "255 / 255"));
    vThisLayerMax->setText(QCoreApplication::translate("CombinerUIClass", "255 / 255"));
    label_5->setText(QCoreApplication::translate("CombinerUIClass", "Underlying Layer"));
    vUnderLayerMin->setText(QCoreApplication::translate("CombinerUIClass", "255 / 255"));
    vUnderLayerMax->setText(QCoreApplication::translate("CombinerUIClass", "255 / 255"));
}

} // namespace Detail

namespace {

// These must equal the ids that FillBlendModeCombo stores as item data, since the slots compare
// that data with them.
constexpr int kPassThrough = 1, kNormal = 2, kDissolve = 3;
// Stands in for the ranges of a layer without a filter, both for display and as the old value an
// edit is compared with.
const BlendIfRange kInactive{};

// Rounds to the nearest step, halves away from zero. Plain truncation would lose a step to float
// error: 0.29f times 100 is 28.9999992, which would show as 28 and not 29.
int toSlider(float v, int maximum)
{
    const double p = double(v) * maximum;
    return int(p < 0 ? p - 0.5 : p + 0.5);
}

// The order of the four handles is fixed here: OnCombinerFilterChanged reads values 0 to 3 back
// into the same fields.
std::vector<float> sliderValues(const BlendIfRange& r)
{
    return {r.MinBeg / 255.0f, r.MinEnd / 255.0f, r.MaxBeg / 255.0f, r.MaxEnd / 255.0f};
}

void setUpSlider(GUI::RangeGradientSlider* s, const BlendIfRange& r)
{
    s->setPaired(true);
    s->setValues(sliderValues(r));
    s->setGradientColors(0, Qt::white, Qt::black);
    s->setGradientColors(1, Qt::white, Qt::black);
    s->setGradientColors(2, Qt::darkGray, Qt::black);
    s->setGradientColors(3, Qt::darkGray, Qt::black);
}

// Inverse of the division in sliderValues: 128 / 255 is about 0.502, and back again 128 + 0.5 is
// cut to 128. Without the added half, a product just under 128 would become 127. Expects v within
// 0 to 1, where 1 gives 255.
uint8_t threshold(float v) { return uint8_t(unsigned(v * 255.0f + 0.5f)); }

// The id is used directly as the index, so it must lie within 0 to 11; start passes 1 to 11. Ids 4
// and 11 share the letter B, one after R and G, the other after L and A.
QString channelText(int id)
{
    static const char* const kNames[] = {"", "Gray", "R", "G", "B", "C", "M", "Y", "K", "L", "A", "B"};
    return id == 1 ? QCoreApplication::translate("CombinerUIClass", "Gray") : QString::fromLatin1(kNames[id]);
}

} // namespace

// The layer may be null: the panel then shows Normal, full opacities and inactive ranges, and
// editing() keeps the slots idle. Each widget gets its value before its signal is connected, so
// showing the layer's state never reaches a slot.
CombinerUI::CombinerUI(Layer* layer, QWidget* parent)
    : BaseAutomationUI(parent), form_(new Detail::CombinerUIForm()), initialLayer_(layer), currentLayer_(layer)
{
    form_->setupUi(this);
    // Plain pointers into objects the layer holds; a null one means that the layer has none and
    // that defaults apply.
    currentCombiner_ = layer ? layer->Combiner().get() : nullptr;
    currentFilter_ = layer ? layer->CombinerFilter().get() : nullptr;

    const int mode = currentCombiner_ ? currentCombiner_->Mode() : defaultMode();
    const float opacity = currentCombiner_ ? currentCombiner_->Opacity() : 1.0f;
    const float fill = currentCombiner_ ? currentCombiner_->FillOpacity() : 1.0f;

    // Only a group is offered pass-through; Dissolve is offered to every layer.
    FillBlendModeCombo(form_->cbBlendMode, layer && layer->KindId() == Layer::KindGroup, false, mode);
    connect(form_->cbBlendMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CombinerUI::OnBlendModeChanged);

    // The range has to be set first, because toSlider scales by the slider's maximum.
    form_->slOpacity->setRange(0, 100);
    form_->slOpacity->setValue(toSlider(opacity, form_->slOpacity->maximum()));
    form_->slFill->setRange(0, 100);
    form_->slFill->setValue(toSlider(fill, form_->slFill->maximum()));
    connect(form_->slOpacity, &GUI::Param::valueChanged, this, &CombinerUI::OnOpacityChanged);
    connect(form_->slFill, &GUI::Param::valueChanged, this, &CombinerUI::OnFillChanged);

    const BlendIfRange& mine = currentFilter_ ? currentFilter_->ThisLayer : kInactive;
    const BlendIfRange& under = currentFilter_ ? currentFilter_->UnderlyingLayer : kInactive;
    setUpSlider(form_->slThisLayer, mine);
    setUpSlider(form_->slUnderLayer, under);
    ShowRangeLabels(form_->vThisLayerMin, form_->vThisLayerMax, mine);
    ShowRangeLabels(form_->vUnderLayerMin, form_->vUnderLayerMax, under);
    // Both sliders share one slot, which tells them apart by sender().
    connect(form_->slThisLayer, &GUI::RangeGradientSlider::defferedValueChanged, this,
            &CombinerUI::OnCombinerFilterChanged);
    connect(form_->slUnderLayer, &GUI::RangeGradientSlider::defferedValueChanged, this,
            &CombinerUI::OnCombinerFilterChanged);
}

// Defined here because the header only declares CombinerUIForm, and unique_ptr needs the complete
// type to delete it.
CombinerUI::~CombinerUI() = default;

// Null labels are skipped. Thresholds 40 and 60 read "40 / 60", while 255 and 255 read just "255".
void CombinerUI::ShowRangeLabels(QLabel* minLabel, QLabel* maxLabel, const BlendIfRange& r)
{
    const auto pair = [](int a, int b) {
        return a == b ? QStringLiteral("%1").arg(a) : QStringLiteral("%1 / %2").arg(a).arg(b);
    };
    if (minLabel)
        minLabel->setText(pair(r.MinBeg, r.MinEnd));
    if (maxLabel)
        maxLabel->setText(pair(r.MaxBeg, r.MaxEnd));
}

// The mode that a layer without a combiner counts as having. OnBlendModeChanged uses it as the old
// value too, so choosing that same mode creates no combiner.
int CombinerUI::defaultMode() const
{
    return initialLayer_ && initialLayer_->KindId() == Layer::KindGroup ? kPassThrough : kNormal;
}

// The gate in front of each change slot and of accept: false before start, without a layer, and
// whenever the workspace has no open transaction. Past it, workspace_ and initialLayer_ may be
// used without further checks.
bool CombinerUI::editing() const { return workspace_ && initialLayer_ && workspace_->History().InTransaction(); }

void CombinerUI::start(WorkSpace* workspace)
{
    workspace_ = workspace;
    std::size_t box = 0;
    // Without a workspace or a document the set is empty, so all the boxes end up hidden.
    const DataStorage::ChannelSet set =
        workspace && workspace->Document() ? workspace->Document()->WorkingChannels() : 0;
    // Hands the boxes out in order of channel id, to the first four the document has. With R, G
    // and B, ids 2, 3 and 4 take boxes 0, 1 and 2, and box 3 is hidden below.
    for (int id = 1; id <= 11 && box < form_->checkBoxCh.size(); ++id) {
        if (!(set & DataStorage::channelBit(DataStorage::ChannelId(id))))
            continue;
        QCheckBox* c = form_->checkBoxCh[box++];
        // Checked before the connect further down, so the initial state is not taken for a user's
        // edit.
        c->setChecked(initialLayer_ &&
                      (initialLayer_->Channels() & DataStorage::channelBit(DataStorage::ChannelId(id))));
        c->setText(channelText(id));
        // OnChannelsChanged reads the id back from this property; the box's position says nothing
        // about its channel.
        c->setProperty("channelType", id);
        connect(c, &QCheckBox::stateChanged, this, &CombinerUI::OnChannelsChanged);
    }
    // An indexed document has no colour channel to offer: no caption either.
    form_->label_3->setVisible(box > 0);
    for (; box < form_->checkBoxCh.size(); ++box)
        form_->checkBoxCh[box]->hide();
    // Opened last, once the boxes show the layer's state; from here on editing() can let edits
    // through.
    if (workspace)
        workspace->BeginTransaction(QCoreApplication::translate("CombinerUIClass", "Blend Property"), QString(), 18);
}

// Makes the layer writable on the first edit and does nothing on later ones, so a whole slider
// drag works on one copy. Call it only when editing() holds, as it uses workspace_ and
// initialLayer_ unchecked.
void CombinerUI::editLayer()
{
    if (editedLayer_)
        return;
    DocumentData::ptr_t& doc = workspace_->DocumentForChange();
    // Taken by reference so that Detach acts on the very slot LayerForChange handed out; with a
    // local copy of the pointer, that slot would not follow.
    Layer::ptr_t& slot = workspace_->LayerForChange(doc, int(initialLayer_->Id()), 2);
    slot.Detach();
    // initialLayer_ is deliberately left alone: accept compares against it to find what changed.
    editedLayer_ = currentLayer_ = slot.get();
}

// Gives the writable layer a combiner of its own, a new default one if it had none. The layer
// comes first, because the combiner has to be set on the writable copy.
void CombinerUI::editCombiner()
{
    if (editedCombiner_)
        return;
    editLayer();
    if (!editedLayer_)
        return;
    LayerCombiner::ptr_t combiner = editedLayer_->Combiner();
    if (combiner) {
        combiner.Detach();
    } else {
        combiner = LayerCombiner::ptr_t(new LayerCombiner());
    }
    // The pointer above is a local one, so what Detach or new put in it reaches the layer only
    // through this call.
    editedLayer_->SetCombiner(combiner);
    editedCombiner_ = currentCombiner_ = combiner.get();
}

// Goes through editCombiner, so a layer that gets a filter here also has a combiner, even if only
// Blend If was touched.
void CombinerUI::editCombinerFilter()
{
    if (editedFilter_)
        return;
    editCombiner();
    if (!editedLayer_)
        return;
    LayerCombinerFilter::ptr_t filter = editedLayer_->CombinerFilter();
    // The layer's reference and the local one make 2. A count of 3 means another holder, whose
    // ranges would change along with this layer's if the filter were edited in place.
    if (filter && filter->refCount() > 2) // shared beyond this local reference
        filter = LayerCombinerFilter::ptr_t(new LayerCombinerFilter(*filter));
    else if (!filter)
        filter = LayerCombinerFilter::ptr_t(new LayerCombinerFilter());
    editedLayer_->SetCombinerFilter(filter);
    editedFilter_ = currentFilter_ = filter.get();
}

void CombinerUI::OnBlendModeChanged(int index)
{
    // Qt reports index -1 when a combo box has no current item; there is no mode to read then.
    if (!editing() || index < 0)
        return;
    const int mode = form_->cbBlendMode->itemData(index, Qt::UserRole).toInt();
    const int old = currentCombiner_ ? currentCombiner_->Mode() : defaultMode();
    // Leaving before editCombiner matters: the edit helpers would otherwise mark an untouched
    // layer as edited.
    if (mode == old)
        return;
    editCombiner();
    if (!editedCombiner_)
        return;
    editedCombiner_->SetMode(mode);
    // The pass-through test comes first and wins: from pass-through (1) to Dissolve (3) gives -4,
    // although Dissolve is involved. Normal (2) to Dissolve gives -3, and 10 to 11 gives -2.
    const int code = ((old == kPassThrough) != (mode == kPassThrough)) ? -4
                     : ((old == kDissolve) != (mode == kDissolve))     ? -3
                                                                       : -2;
    workspace_->UpdateLayerChannels(int(initialLayer_->Id()), code);
    workspace_->EmitChanges(0x80);
}

void CombinerUI::OnOpacityChanged(int value) { changeOpacity(value, false); }

void CombinerUI::OnFillChanged(int value) { changeOpacity(value, true); }

// Shared by both opacity sliders; fill selects the slider, the stored value and the update that
// follows.
void CombinerUI::changeOpacity(int value, bool fill)
{
    if (!editing())
        return;
    const GUI::Param* slider = fill ? form_->slFill : form_->slOpacity;
    // With the maximum of 100 set in the constructor, 45 becomes 0.45; the clamp keeps the result
    // within 0 to 1.
    const float v = std::min(1.0f, std::max(0.0f, float(value) / float(slider->maximum())));
    const float old = !currentCombiner_ ? 1.0f : fill ? currentCombiner_->FillOpacity() : currentCombiner_->Opacity();
    // The tolerance only absorbs float rounding: neighbouring slider steps lie 0.01 apart, so no
    // real step is lost. A missing combiner counts as 1.0, so a slider at 100 creates none.
    if (std::fabs(v - old) <= 1e-6f)
        return;
    editCombiner();
    if (!editedCombiner_)
        return;
    const int id = int(initialLayer_->Id());
    if (fill) {
        editedCombiner_->SetFillOpacity(v);
        workspace_->UpdateLayerChannels(id, -4);
    } else {
        // Opacity only scales alpha; Dissolve turns it into a new pattern.
        editedCombiner_->SetOpacity(v);
        workspace_->UpdateLayerChannels(id, editedCombiner_->Mode() == kDissolve ? -3 : -2,
                                        DataStorage::channelBit(DataStorage::kChAlpha));
    }
    workspace_->EmitChanges(0x80);
}

void CombinerUI::OnChannelsChanged()
{
    // Null unless a check box's signal made the call, so calling the slot directly does nothing.
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (!editing() || !box)
        return;
    const int id = box->property("channelType").toInt();
    const DataStorage::ChannelSet bit = DataStorage::channelBit(DataStorage::ChannelId(id));
    // Read from the current layer, not the initial one, so that toggles add up: with R, G and B
    // set, clearing G leaves R and B, and clearing B after that leaves R.
    const DataStorage::ChannelSet old = currentLayer_->Channels();
    const DataStorage::ChannelSet set = box->checkState() == Qt::Checked ? old | bit : old & ~bit;
    if (set == old)
        return;
    editLayer();
    if (!editedLayer_)
        return;
    editedLayer_->SetChannels(set);
    const LayerCombiner* initial = initialLayer_->Combiner().get();
    workspace_->UpdateLayerChannels(int(initialLayer_->Id()), initial && initial->Mode() == kDissolve ? -3 : -2, bit);
    workspace_->EmitChanges(0xC0);
}

void CombinerUI::OnCombinerFilterChanged()
{
    auto* slider = qobject_cast<GUI::RangeGradientSlider*>(sender());
    if (!editing() || !slider)
        return;
    const bool mine = slider == form_->slThisLayer;
    QLabel* minLabel = mine ? form_->vThisLayerMin : form_->vUnderLayerMin;
    QLabel* maxLabel = mine ? form_->vThisLayerMax : form_->vUnderLayerMax;
    // A copy, taken before any edit; a layer without a filter is compared with the inactive range.
    const BlendIfRange old =
        currentFilter_ ? (mine ? currentFilter_->ThisLayer : currentFilter_->UnderlyingLayer) : kInactive;
    BlendIfRange r{threshold(slider->value(0)), threshold(slider->value(1)), threshold(slider->value(2)),
                   threshold(slider->value(3))};
    // Enforces MinBeg <= MinEnd <= MaxBeg <= MaxEnd from the top down, each line relying on the
    // one before. 90, 80, 70, 60 becomes 60, 60, 60, 60; limiting MinEnd first would leave it at
    // 70, above the final MaxBeg of 60.
    r.MaxBeg = std::min(r.MaxBeg, r.MaxEnd);
    r.MinEnd = std::min(r.MinEnd, r.MaxBeg);
    r.MinBeg = std::min(r.MinBeg, r.MinEnd);
    // Ahead of the equality test, so the labels show the ordered range even when nothing is
    // stored.
    ShowRangeLabels(minLabel, maxLabel, r);
    if (r == old)
        return;
    editCombinerFilter();
    if (!editedFilter_)
        return;
    (mine ? editedFilter_->ThisLayer : editedFilter_->UnderlyingLayer) = r;
    workspace_->UpdateLayerChannels(int(initialLayer_->Id()), -3);
    workspace_->EmitChanges(0x80);
}

void CombinerUI::accept(bool ok)
{
    if (!editing())
        return;
    // No slot has asked for a writable layer, so there is nothing to compare and ok makes no
    // difference.
    if (!editedLayer_) {
        workspace_->RollbackTransaction();
        return;
    }
    const bool channelsChanged = initialLayer_->Channels() != editedLayer_->Channels();
    const LayerCombiner* initialCombiner = initialLayer_->Combiner().get();
    // Compared by value, so a mode changed and then set back does not count. A combiner where the
    // layer had none does count, whatever its values.
    const bool combinerChanged = editedCombiner_ && (!initialCombiner || !(*initialCombiner == *editedCombiner_));
    bool dropped = false;
    // A filter edited into having no effect is taken off the layer. The pointer is cleared first
    // because it owns nothing and the layer may hold the last reference; dropped then tells this
    // case from a filter never edited, which also leaves editedFilter_ null.
    if (editedFilter_ && !editedFilter_->isActive()) {
        editedFilter_ = nullptr;
        editedLayer_->SetCombinerFilter({});
        dropped = true;
    }
    const LayerCombinerFilter* initialFilter = initialLayer_->CombinerFilter().get();
    // An active filter edited to inactive gives a change with remove; edited and set back to its
    // old ranges, no change. Where there was no active filter, one that ends inactive was dropped
    // above and counts as no change, so no removal is recorded.
    bool filterChanged = false, remove = false;
    if (initialFilter && initialFilter->isActive()) {
        // Only an edit can change or remove the filter: a layer whose Blend If
        // was never touched keeps it, and so does the recorded command.
        if (editedFilter_)
            filterChanged = !(*initialFilter == *editedFilter_);
        else if (dropped)
            filterChanged = remove = true;
    } else {
        // Whatever survived the drop above is active, so it adds an effect the layer did not have.
        filterChanged = editedFilter_ != nullptr;
    }
    // Edits that cancel each other out end like a refusal: the transaction is rolled back, not
    // committed empty.
    if (!ok || !(channelsChanged || combinerChanged || filterChanged)) {
        workspace_->RollbackTransaction();
        return;
    }
    // Only the parts that changed are saved. The map and its root group live on the stack, so the
    // command has to be emitted inside this block.
    if (IsRecording()) {
        SettingsMap bag;
        SettingsGroupRW root(&bag, QString());
        if (combinerChanged)
            editedCombiner_->Save(root);
        if (channelsChanged) {
            SettingsGroupRW group(root, QStringLiteral("BlendChannels"));
            // 0x1FFE keeps bits 1 to 12 of the set and drops bit 0 and all bits above 12.
            DataStorage::ChannelSetToSettings(editedLayer_->Channels() & 0x1FFE, group);
        }
        if (filterChanged) {
            // Tested first because editedFilter_ is null in this case; a flag stands in for the
            // ranges.
            if (remove) {
                SettingsGroupRW group(root, QStringLiteral("CombinerFilter"));
                group.setValue(QStringLiteral("remove"), true);
            } else {
                editedFilter_->Save(root);
            }
        }
        emit WriteCommand("SetLayerBlendParams", workspace_, &root);
    }
    workspace_->CommitTransaction();
}

namespace {

// The constant exists for its initialiser, which registers the factory during static
// initialisation. The factory gives the panel no parent, so its caller has to take charge of the
// returned widget.
const bool combinerPanelRegistered = RegisterPropertyPanel(
    kCombinerPanelKind, [](Scriptable&, Layer* layer) -> BaseAutomationUI* { return new CombinerUI(layer); });

} // namespace

} // namespace Veltrin::Document

/*
 * Builds the form of the guides popup and runs the editing session behind it. Show copies the
 * model's guides into opening_, fills the list and resets the fields; from then on row i of the
 * list stands for entry i of the model's vector, and the slots that add or remove keep both in
 * step. Typed values go into edited_, a working copy that reaches the model through Add or Change.
 * When the popup finishes, on_hide compares the model with opening_, puts the old list back if
 * needed, emits hide and drops model_. The slots use form_ without creating it, so Show has to
 * come first.
 */
#include "dataview/GuidelinesUI.h"

#include "dataview/GuidelinesUIForm.h"

#include "dataview/GuideTool.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "gui/PopupDialog.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <cmath>

namespace Ui {

// Grid rows in use are 0 for the headers, 2 for the fields, 3 for the buttons, 5 for the list, 6
// for the line and 7 for the button box. The struct keeps plain pointers; the widgets belong to
// their Qt parents and go with the form.
void GuidelinesUIClass::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("GuidelinesUIClass"));
    form->resize(248, 319);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    form->setMinimumSize(220, 100);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(4, 4, 4, 4);
    groupBox_1 = new QGroupBox(form);
    groupBox_1->setObjectName(QStringLiteral("groupBox_1"));
    groupBox_1->setFlat(true);
    groupBox_1->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    gridLayout_2 = new QGridLayout(groupBox_1);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(4);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    // The pointers come in by reference because the lambda fills the struct's members. The
    // expanding spacer at the end keeps icon and caption together at the left of their column.
    const auto header = [this](QHBoxLayout*& box, const char* name, int spacing, QLabel*& img, const char* imgName,
                               QLabel*& text, const char* textName, int column) {
        box = new QHBoxLayout;
        box->setObjectName(QString::fromLatin1(name));
        box->setSpacing(spacing);
        img = new QLabel(groupBox_1);
        img->setObjectName(QString::fromLatin1(imgName));
        img->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        img->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        img->setTextFormat(Qt::PlainText);
        box->addWidget(img);
        text = new QLabel(groupBox_1);
        text->setObjectName(QString::fromLatin1(textName));
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box->addWidget(text);
        box->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout_2->addLayout(box, 0, column);
    };
    header(horizontalLayout_4, "horizontalLayout_4", 1, imgA, "imgA", sA, "sA", 0);
    header(horizontalLayout_2, "horizontalLayout_2", 0, imgX, "imgX", sX, "sX", 1);
    header(horizontalLayout_3, "horizontalLayout_3", 0, imgY, "imgY", sY, "sY", 2);

    // Decimals and range are in place before the start value, so a start at a limit, such as 180
    // for the angle, is set against its final bounds.
    const auto field = [this](const char* name, int column, int decimals, double lo, double hi, double start) {
        auto* box = new ::VeltrinSpinBoxDbl(groupBox_1);
        box->setObjectName(QString::fromLatin1(name));
        box->setDecimals(decimals);
        box->setRange(lo, hi);
        box->setValue(start);
        gridLayout_2->addWidget(box, 2, column);
        return box;
    };
    eA = field("eA", 0, 2, -180, 180, 180);
    // Only the horizontal policy changes; the vertical one is read back and passed in again.
    eA->setSizePolicy(QSizePolicy::Minimum, eA->sizePolicy().verticalPolicy());
    eX = field("eX", 1, 1, -999999, 999999, -999999);
    eY = field("eY", 2, 1, -999999, 999999, -999999);

    const auto button = [this](const char* name, int column) {
        auto* b = new QPushButton(groupBox_1);
        b->setObjectName(QString::fromLatin1(name));
        gridLayout_2->addWidget(b, 3, column);
        return b;
    };
    bnAdd = button("bnAdd", 0);
    bnChange = button("bnChange", 1);
    bnDel = button("bnDel", 2);

    tblGuidelines = new QListWidget(groupBox_1);
    tblGuidelines->setObjectName(QStringLiteral("tblGuidelines"));
    tblGuidelines->setMinimumHeight(180);
    tblGuidelines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblGuidelines->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tblGuidelines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblGuidelines->setTabKeyNavigation(true);
    tblGuidelines->setProperty("showDropIndicator", false);
    tblGuidelines->setDragDropOverwriteMode(false);
    tblGuidelines->setDefaultDropAction(Qt::IgnoreAction);
    tblGuidelines->setAlternatingRowColors(false);
    tblGuidelines->setSelectionMode(QAbstractItemView::SingleSelection);
    tblGuidelines->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblGuidelines->setLayoutMode(QListView::Batched);
    tblGuidelines->setSelectionRectVisible(true);
    gridLayout_2->addWidget(tblGuidelines, 5, 0, 1, 3);

    line = new QFrame(groupBox_1);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    gridLayout_2->addWidget(line, 6, 0, 1, 3);
    buttonBox = new QDialogButtonBox(groupBox_1);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    gridLayout_2->addWidget(buttonBox, 7, 0, 1, 3);
    verticalLayout->addWidget(groupBox_1);

    // The calls form a chain, each starting where the one before ended, so the order of these
    // lines is the order of the Tab key: angle, X, Y, buttons, list.
    QWidget::setTabOrder(eA, eX);
    QWidget::setTabOrder(eX, eY);
    QWidget::setTabOrder(eY, bnAdd);
    QWidget::setTabOrder(bnAdd, bnChange);
    QWidget::setTabOrder(bnChange, bnDel);
    QWidget::setTabOrder(bnDel, tblGuidelines);
    retranslateUi(form);
}

void GuidelinesUIClass::retranslateUi(QWidget* form)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("GuidelinesUIClass", text); };
    form->setWindowTitle(tr("GuidelinesUI"));
    groupBox_1->setTitle(tr("Guidelines"));
    // QLabel::setText replaces a pixmap, so the placeholder goes only to labels that have none.
    // Without the test, a second call would wipe the icons already set.
    for (QLabel* img : {imgA, imgX, imgY})
        if (img->pixmap(Qt::ReturnByValue).isNull())
            img->setText(tr("IMG"));
    sA->setText(tr("Angle"));
    sX->setText(tr("X"));
    sY->setText(tr("Y"));
    bnAdd->setText(tr("Add"));
    bnChange->setText(tr("Change"));
    bnDel->setText(tr("Remove"));
}

} // namespace Ui

namespace Veltrin::DataView {

namespace {

// Tolerance for coordinates and angles alike, so that rounding noise doesn't count as an edit.
constexpr double kEps = 1e-6;

// Compares the coordinate a vertical or horizontal guide doesn't use as well, unlike matches().
// Two vertical guides at x 10 with y 0 and y 50 match there but are different here.
bool sameGuide(const Guide& a, const Guide& b)
{
    return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps && std::fabs(a.angle - b.angle) <= kEps;
}

// The field values of a guide kind: vertical guides match on x, horizontal
// ones on y, oblique ones on both.
bool matches(const Guide& edited, const Guide& g)
{
    // Angles are compared as plain numbers with no wrap-around: 180 and -180 differ by 360 and
    // don't match.
    if (std::fabs(edited.angle - g.angle) > kEps)
        return false;
    const bool x = std::fabs(edited.x - g.x) <= kEps, y = std::fabs(edited.y - g.y) <= kEps;
    // The angles agree at this point, so the kind of the edited guide decides for both.
    if (edited.IsVertical())
        return x;
    if (edited.IsHorizontal())
        return y;
    return x && y;
}

// Blocks the wrapper and its inner spin box while the value is set. Otherwise a value put in by
// the code would arrive in the on_finalized slots as if typed, overwrite edited_ and move the
// selection.
void setSilently(VeltrinSpinBoxDbl* box, double value)
{
    const QSignalBlocker outer(box);
    const QSignalBlocker inner(box->spinBox());
    box->setValue(value);
}

} // namespace

GuidelinesUI::GuidelinesUI() = default;

// popup_ is a QPointer, so if the popup has already gone with its parent the delete gets null and
// does nothing. Deleting the popup takes the form's widgets along, as they sit inside it.
GuidelinesUI::~GuidelinesUI()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::disconnect(app, nullptr, this, nullptr);
    delete popup_.data();
}

// An oblique guide at x 12.34, y 5 and angle 30 gives "12.3x5.0 : 30.00°"; a vertical or
// horizontal one shows its single coordinate, and the icon tells which.
QString GuidelinesUI::ItemText(const Guide& g)
{
    if (g.IsVertical())
        return QString::number(g.x, 'f', 1);
    if (g.IsHorizontal())
        return QString::number(g.y, 'f', 1);
    return QStringLiteral("%1x%2 : %3\u00B0")
        .arg(QString::number(g.x, 'f', 1), QString::number(g.y, 'f', 1), QString::number(g.angle, 'f', 2));
}

// The item is created without a list, so the caller owns it until addItem takes it over.
QListWidgetItem* GuidelinesUI::MakeItem(const Guide& g) const
{
    auto* item = new QListWidgetItem(g.IsVertical() ? iconX_ : g.IsHorizontal() ? iconY_ : iconA_, ItemText(g));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// Does nothing before the first Show, or once the popup and its container have been destroyed,
// which sets container_ to null.
void GuidelinesUI::Retranslate()
{
    if (form_ && container_)
        form_->retranslateUi(container_);
}

// The popup is built on first use and kept for later calls, while the model, the snapshot, the
// icons and the list are renewed each time. A null model leaves everything as it was.
void GuidelinesUI::Show(QWidget* parent, const QPoint& globalPos, QObject* receiver, const char* slot,
                        Guidelines* model)
{
    if (!model)
        return;
    if (!parent)
        parent = model->GetWindow();
    model_ = model;
    // A full copy, taken before any edit can happen. Both the comparison and the restore in
    // on_hide depend on it.
    opening_ = model->GetGuides();
    undoText_.clear();
    // popup_ is also null again after the popup was destroyed from outside, in which case the form
    // is built anew.
    const bool first = !popup_;
    if (!first) {
        Retranslate();
    } else {
        popup_ = new GUI::PopupDialog(parent, 0);
        popup_->SetMovable(true);
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(3, 3, 7, 7);
        layout->setSpacing(2);
        container_ = new QWidget;
        form_ = std::make_unique<Ui::GuidelinesUIClass>();
        form_->setupUi(container_);
        // The icons have to be loaded before the list is filled below, because MakeItem hands them
        // to the items.
        iconX_ = Style::icon(QStringLiteral("other/guide_x"));
        iconY_ = Style::icon(QStringLiteral("other/guide_y"));
        iconA_ = Style::icon(QStringLiteral("other/guide_a"));
        connect(form_->eX, &VeltrinSpinBoxDbl::valueChanged, this, &GuidelinesUI::on_finalized_X);
        connect(form_->eY, &VeltrinSpinBoxDbl::valueChanged, this, &GuidelinesUI::on_finalized_Y);
        connect(form_->eA, &VeltrinSpinBoxDbl::valueChanged, this, &GuidelinesUI::on_finalized_A);
        connect(form_->bnAdd, &QPushButton::clicked, this, &GuidelinesUI::on_add);
        connect(form_->bnDel, &QPushButton::clicked, this, &GuidelinesUI::on_del);
        connect(form_->bnChange, &QPushButton::clicked, this, &GuidelinesUI::on_change);
        connect(form_->buttonBox, &QDialogButtonBox::accepted, this, &GuidelinesUI::on_accepted);
        connect(form_->buttonBox, &QDialogButtonBox::rejected, this, &GuidelinesUI::on_rejected);
        connect(form_->tblGuidelines, &QListWidget::currentRowChanged, this, &GuidelinesUI::on_currentRowChanged);
        layout->addWidget(container_);
        popup_->setLayout(layout);
        connect(popup_, &GUI::PopupDialog::finished, this, &GuidelinesUI::on_hide);
        // Connected along with the popup's other signals, so reopening the same popup doesn't
        // connect the receiver twice.
        if (receiver && slot)
            connect(this, SIGNAL(hide(int)), receiver, slot);
    }
    // Sizes follow the current style scale at each opening and are cut to whole pixels: at 1.25
    // the list icons get int(36.25), which is 36.
    const double s = Style::styleScale();
    const int iconSide = int(20 * s);
    form_->imgX->setPixmap(iconX_.pixmap(iconSide, iconSide));
    form_->imgY->setPixmap(iconY_.pixmap(iconSide, iconSide));
    form_->imgA->setPixmap(iconA_.pixmap(iconSide, iconSide));
    {
        QListWidget* list = form_->tblGuidelines;
        // Clearing and filling can move the current row; blocked, these steps don't run
        // on_currentRowChanged on a half-filled list.
        const QSignalBlocker block(list);
        list->clear();
        const int side = int(29 * s);
        list->setIconSize(QSize(side, side));
        for (const Guide& g : opening_)
            list->addItem(MakeItem(g));
        list->setCurrentRow(-1);
    }
    // The blocked list sent no signal, so the reset is called by hand. The row -2 names no guide:
    // the fields take the values of a default Guide and Change stays off.
    on_currentRowChanged(-2);
    GUI::PopupDialog::showAt(popup_, GUI::PopupDialog::fitToScreen(globalPos, popup_).topLeft());
    if (!first && popup_->sizeHint().isValid())
        popup_->setFixedWidth(popup_->sizeHint().width());
}

// Settles the session. Accepting a moved guide gives 1; accepting after adding a guide and
// removing it again gives 0; cancelling with changes restores the opening list and gives 0. A
// second call finds model_ null and returns.
void GuidelinesUI::on_hide(int result)
{
    if (!model_)
        return;
    const std::vector<Guide>& now = model_->GetGuides();
    bool equal = now.size() == opening_.size();
    // The sizes are known to be equal before any element is read, so opening_[i] stays in range.
    // The comparison goes by position, so the same guides in another order count as a change.
    for (std::size_t i = 0; equal && i < now.size(); ++i)
        equal = sameGuide(now[i], opening_[i]);
    if (result == 1)
        result = equal ? 0 : 1;
    else if (!equal)
        model_->SetGuides(opening_);
    if (result != 1)
        result = 0;
    // Sent while model_ is still set, so a directly connected receiver can read Model() and
    // UndoText() in its slot.
    emit hide(result);
    model_ = nullptr;
}

// Loads the guide of a row into edited_ and the fields. A negative or too large row, or no model,
// gives a default Guide, which is how callers clear the fields.
void GuidelinesUI::on_currentRowChanged(int row)
{
    editedRow_ = row;
    const std::vector<Guide>* guides = model_ ? &model_->GetGuides() : nullptr;
    edited_ = row >= 0 && guides && std::size_t(row) < guides->size() ? (*guides)[std::size_t(row)] : Guide();
    Ui::GuidelinesUIClass& f = *form_;
    // The coordinate this kind doesn't use shows 0 and is disabled. Its stored value survives in
    // edited_, because a silent set doesn't reach on_finalized_X or on_finalized_Y.
    if (edited_.IsVertical()) {
        f.eX->setEnabled(true), f.eY->setEnabled(false);
        setSilently(f.eX, edited_.x), setSilently(f.eY, 0);
        f.eX->spinBox()->setFocus();
    } else if (edited_.IsHorizontal()) {
        f.eX->setEnabled(false), f.eY->setEnabled(true);
        setSilently(f.eX, 0), setSilently(f.eY, edited_.y);
        f.eY->spinBox()->setFocus();
    } else {
        f.eX->setEnabled(true), f.eY->setEnabled(true);
        setSilently(f.eX, edited_.x), setSilently(f.eY, edited_.y);
        f.eX->spinBox()->setFocus();
    }
    setSilently(f.eA, edited_.angle);
    UpdateButtons();
}

// Change needs a remembered row that is no longer selected. Pick row 2 at x 100 and type 120: if
// no guide matches, the selection goes to -1 while editedRow_ stays 2, so both Add and Change are
// on. Typing 100 again selects the row and turns both off.
void GuidelinesUI::UpdateButtons()
{
    if (!form_)
        return;
    const int current = form_->tblGuidelines->currentRow();
    form_->bnAdd->setEnabled(current < 0);
    form_->bnDel->setEnabled(current >= 0);
    bool change = false;
    if (current < 0 && editedRow_ >= 0 && model_ && std::size_t(editedRow_) < model_->GetGuides().size())
        change = !sameGuide(edited_, model_->GetGuides()[std::size_t(editedRow_)]);
    form_->bnChange->setEnabled(change);
}

// Selects the first guide equal to the typed values, or none. Signals are blocked because
// on_currentRowChanged would replace edited_ and editedRow_, and Change would lose the guide it is
// meant for.
void GuidelinesUI::SelectMatching()
{
    QListWidget* list = form_->tblGuidelines;
    const QSignalBlocker block(list);
    int row = -1;
    if (model_) {
        const std::vector<Guide>& guides = model_->GetGuides();
        for (std::size_t i = 0; i < guides.size() && row < 0; ++i)
            if (matches(edited_, guides[i]))
                row = int(i);
    }
    list->setCurrentRow(row);
}

// The selection has to be settled before the buttons, since UpdateButtons reads the list's current
// row. The Y and angle slots keep the same order.
void GuidelinesUI::on_finalized_X(double value)
{
    edited_.x = value;
    SelectMatching();
    UpdateButtons();
}

void GuidelinesUI::on_finalized_Y(double value)
{
    edited_.y = value;
    SelectMatching();
    UpdateButtons();
}

void GuidelinesUI::on_finalized_A(double value)
{
    if (!std::isfinite(value))
        return;
    // A new angle can turn the guide into another kind, so the coordinate fields are enabled
    // afresh here, which the X and Y slots don't need.
    edited_.angle = Document::NormalizeGuideAngle(value);
    form_->eX->setEnabled(!edited_.IsHorizontal());
    form_->eY->setEnabled(!edited_.IsVertical());
    SelectMatching();
    UpdateButtons();
}

void GuidelinesUI::on_add()
{
    // A selected row means the list already has such a guide, so nothing is added. CheckEditable
    // stands last and is asked only when the other conditions hold.
    if (!model_ || form_->tblGuidelines->currentRow() >= 0 || !model_->CheckEditable(popup_))
        return;
    Guide g = edited_;
    IRect r;
    if (auto* window = qobject_cast<ImageWindow*>(model_->GetWindow()))
        r = window->GetImageRect();
    // The coordinate the user can't enter gets the image centre. With a rectangle from 0,0 to
    // 400,300, a vertical guide at x 50 is stored with y 150, and an oblique one left at 0,0 goes
    // through 200,150.
    const double cx = (r.left + r.right) * 0.5, cy = (r.top + r.bottom) * 0.5;
    if (g.IsVertical())
        g.y = cy;
    else if (g.IsHorizontal())
        g.x = cx;
    else if (g.x == 0 && g.y == 0)
        g.x = cx, g.y = cy;
    model_->GetGuides().push_back(g);
    model_->GuidesChanged(true);
    // The first step of a session gets its own name; a step on top of another turns it into the
    // general one.
    undoText_ = undoText_.isEmpty() ? QString::fromLatin1(kNewGuidesStep) : QString::fromLatin1(kChangedGuidesStep);
    {
        QListWidget* list = form_->tblGuidelines;
        const QSignalBlocker block(list);
        list->addItem(MakeItem(g));
        list->setCurrentRow(list->count() - 1);
    }
    // Passing -2 rather than the new row returns the fields to their defaults while the new row
    // stays selected in the list.
    on_currentRowChanged(-2);
}

void GuidelinesUI::on_change()
{
    if (!model_ || form_->tblGuidelines->currentRow() >= 0 || editedRow_ < 0 ||
        std::size_t(editedRow_) >= model_->GetGuides().size() || !model_->CheckEditable(popup_))
        return;
    // Writes into the existing entry, so the guide keeps its index and its list row.
    Guide& g = model_->GetGuides()[std::size_t(editedRow_)];
    g.x = edited_.x, g.y = edited_.y, g.angle = edited_.angle;
    model_->GuidesChanged(true);
    undoText_ = QString::fromLatin1(kChangedGuidesStep);
    {
        QListWidget* list = form_->tblGuidelines;
        const QSignalBlocker block(list);
        // The row is selected again without a signal; edited_ already holds the same values, so
        // UpdateButtons then turns Change off and Remove on.
        list->setCurrentRow(editedRow_);
        if (QListWidgetItem* item = list->item(editedRow_)) {
            item->setText(ItemText(g));
            item->setIcon(g.IsVertical() ? iconX_ : g.IsHorizontal() ? iconY_ : iconA_);
        }
    }
    UpdateButtons();
}

void GuidelinesUI::on_del()
{
    const int row = form_->tblGuidelines->currentRow();
    if (!model_ || row < 0 || std::size_t(row) >= model_->GetGuides().size() || !model_->CheckEditable(popup_))
        return;
    model_->GetGuides().erase(model_->GetGuides().begin() + row);
    model_->GuidesChanged(true);
    undoText_ =
        undoText_.isEmpty() ? QString::fromLatin1(kDeletedGuideStep) : QString::fromLatin1(kChangedGuidesStep);
    {
        QListWidget* list = form_->tblGuidelines;
        const QSignalBlocker block(list);
        // takeItem gives the item up to the caller, so it has to be deleted here.
        delete list->takeItem(row);
        // Taking out the current row can make a neighbour current; -1 clears that, so a second
        // click on Remove doesn't delete the next guide.
        list->setCurrentRow(-1);
    }
    on_currentRowChanged(-2);
}

void GuidelinesUI::on_accepted()
{
    if (!popup_)
        return;
    // With a locked model OK ends as a cancel, so on_hide goes the way that restores the opening
    // list.
    if (model_ && model_->IsLocked())
        popup_->reject();
    else
        popup_->accept();
}

void GuidelinesUI::on_rejected()
{
    if (popup_)
        popup_->reject();
}

} // namespace Veltrin::DataView

/*
 * Fills a combo box with grouped blend modes, or adds and removes just the entries that differ
 * from the last call. A number kept as a property on the box records which options it was filled
 * with, so the box carries its own state between calls. Signals are held back while items move;
 * the selection comes last.
 */
#include "document/ui/BlendModeCombo.h"

#include "document/blend/LayerCombiner.h"

#include <QComboBox>
#include <QIcon>
#include <QVariant>

#include <initializer_list>

namespace Veltrin::Document {

namespace {

constexpr int kPassThrough = 1, kNormal = 2, kDissolve = 3;
const char* const kTypeTag = "typeTag";

void insertMode(QComboBox* box, int index, int mode)
{
    box->insertItem(index, QIcon(), LayerCombiner::ModeName(mode), mode);
    box->setItemData(index, LayerCombiner::ModeHint(mode), Qt::UserRole + 1);
}

void addMode(QComboBox* box, int mode) { insertMode(box, box->count(), mode); }

void select(QComboBox* box, int current)
{
    const int i = box->findData(current, Qt::UserRole);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

void FillBlendModeCombo(QComboBox* box, bool withPassThrough, bool withoutDissolve, int current)
{
    if (!box)
        return;
    const int stored = box->property(kTypeTag).toInt();
    // Bit 0 is set on each fill, so the 0 of a missing property means never filled. Pass-through
    // with Dissolve gives 1 + 2 = 3; neither of them gives 1 + 4 = 5.
    const int wanted = 1 + 2 * int(withPassThrough) + 4 * int(withoutDissolve);
    if (stored == wanted && box->count() > 0) {
        if (box->currentData(Qt::UserRole).toInt() != current)
            select(box, current);
        return;
    }
    const bool blocked = box->blockSignals(true);
    if (stored == 0 || box->count() == 0) {
        box->clear();
        if (withPassThrough) {
            addMode(box, kPassThrough);
            box->insertSeparator(box->count());
        }
        addMode(box, kNormal);
        if (!withoutDissolve)
            addMode(box, kDissolve);
        for (const std::initializer_list<int>& group : {std::initializer_list<int>{10, 11, 12, 13, 14},
                                                        {20, 21, 22, 23, 24},
                                                        {30, 31, 32, 34, 33, 35, 36},
                                                        {40, 41, 42, 43},
                                                        {51, 52, 53, 54}}) {
            box->insertSeparator(box->count());
            for (int mode : group)
                addMode(box, mode);
        }
    } else {
        const bool hasPassThrough = stored & 2;
        if (withPassThrough && !hasPassThrough) {
            insertMode(box, 0, kPassThrough);
            box->insertSeparator(1);
        } else if (!withPassThrough && hasPassThrough) {
            // Removing item 0 moves its separator up to index 0, hence the same call twice.
            box->removeItem(0);
            box->removeItem(0);
        }
        const bool hasDissolve = !(stored & 4);
        if (withoutDissolve && hasDissolve) {
            box->removeItem(box->findData(kDissolve, Qt::UserRole));
        } else if (!withoutDissolve && !hasDissolve) {
            // Looked up by id because Normal sits at 0, or at 2 behind pass-through and its
            // separator; Dissolve goes to 1 or 3.
            insertMode(box, box->findData(kNormal, Qt::UserRole) + 1, kDissolve);
        }
    }
    box->setProperty(kTypeTag, wanted);
    box->setMaxVisibleItems(box->count());
    box->blockSignals(blocked);
    // Runs with signals restored, so listeners hear of the final choice and not of the steps
    // towards it.
    select(box, current);
}

} // namespace Veltrin::Document

/*
 * Builds default names by offering the existing names to a running maximum and adding one. Layers
 * and groups arrive through a visitor sent down from the document's root, selections through a
 * loop; both end in Process. With no document or no usable number the maximum stays 0 and the name
 * gets 1.
 */
#include "document/workspace/DefaultNames.h"

#include "document/model/LayerGroup.h"
#include "document/model/LayerVisitor.h"

#include <QCoreApplication>

namespace Veltrin::Document {

namespace {

// The largest number after the last blank of the names offered (a trailing
// " copy ..." cut first).
class MaxNameNumber {
public:
    MaxNameNumber() : suffix_(QLatin1Char(' ') + QCoreApplication::translate("Document", "copy")) {}
    // "Layer 7 copy 2" is cut to "Layer 7" and offers 7; "Sky" has no blank and offers nothing.
    // The words before the number are not compared, so a layer called "Photo 12" makes the next
    // one "Layer 13".
    void Process(QString name)
    {
        const int at = name.lastIndexOf(suffix_);
        if (at >= 0)
            name.truncate(at);
        name = name.trimmed();
        const int blank = name.lastIndexOf(QLatin1Char(' '));
        if (blank < 0)
            return;
        bool ok = false;
        const int n = name.mid(blank + 1).toInt(&ok);
        if (ok && n > max)
            max = n;
    }
    int max = 0;

private:
    QString suffix_;
};

class FindMaxLayerNameId : public LayerVisitor, public MaxNameNumber {
public:
    explicit FindMaxLayerNameId(int kind) : LayerVisitor(true, true), kind_(kind) {}
    void VisitGroup(const LayerGroup& group) override
    {
        if (kind_ == 0)
            Process(group.Name());
    }
    void VisitLayer(const Layer& layer) override
    {
        if (kind_ == 1)
            Process(layer.Name());
    }

private:
    int kind_;
};

} // namespace

QString DefaultLayerName(const DocumentData* doc, bool layer)
{
    FindMaxLayerNameId v(layer ? 1 : 0);
    if (doc && doc->Root())
        doc->Root()->Accept(v);
    return layer ? QCoreApplication::translate("Document", "Layer %1").arg(v.max + 1)
                 : QCoreApplication::translate("Document", "Group %1").arg(v.max + 1);
}

QString DefaultSelectionName(const DocumentData* doc)
{
    MaxNameNumber m;
    if (doc)
        for (const Selection::ptr_t& s : doc->Selections())
            if (s)
                m.Process(s->Name());
    return QCoreApplication::translate("Document", "Selection %1").arg(m.max + 1);
}

} // namespace Veltrin::Document

#include "gui/SpinBoxClamp.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QValidator>

#include <utility>

namespace Veltrin::GUI {

namespace {

// Wraps the box's own validator: what it takes passes unchanged; what it
// rejects for lying beyond the range is rewritten to the range's end.
class ClampingValidator : public QValidator {
public:
    ClampingValidator(QAbstractSpinBox* box, const QValidator* inner) : QValidator(box), m_box(box), m_inner(inner) {}

    State validate(QString& input, int& pos) const override
    {
        if (!m_inner)
            return Invalid;
        const State state = m_inner->validate(input, pos);
        if (state != Invalid)
            return state;
        QString clamped = clampedText(input);
        if (clamped.isEmpty())
            return Invalid;
        int at = clamped.size() - affixes().second.size();
        if (m_inner->validate(clamped, at) == Invalid)
            return Invalid;
        input = clamped;
        pos = at;
        return Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

private:
    // The box's prefix and suffix.
    std::pair<QString, QString> affixes() const
    {
        if (auto* s = qobject_cast<const QSpinBox*>(m_box.data()))
            return {s->prefix(), s->suffix()};
        if (auto* d = qobject_cast<const QDoubleSpinBox*>(m_box.data()))
            return {d->prefix(), d->suffix()};
        return {};
    }

    // The range's end the typed number has passed for good, as the box
    // writes it; empty when the number is no such number.
    QString clampedText(const QString& input) const
    {
        auto* ints = qobject_cast<const QSpinBox*>(m_box.data());
        auto* reals = qobject_cast<const QDoubleSpinBox*>(m_box.data());
        if (!ints && !reals)
            return {};
        const auto [prefix, suffix] = affixes();
        QString core = input;
        if (core.startsWith(prefix))
            core.remove(0, prefix.size());
        if (!suffix.isEmpty() && core.endsWith(suffix))
            core.chop(suffix.size());
        const QLocale locale = m_box->locale();
        core = core.trimmed().remove(locale.groupSeparator());
        bool ok = false;
        const double v = ints ? double(locale.toLongLong(core, &ok)) : locale.toDouble(core, &ok);
        if (!ok)
            return {};
        const double minimum = ints ? ints->minimum() : reals->minimum();
        const double maximum = ints ? ints->maximum() : reals->maximum();
        // More digits move a number away from 0: below a positive minimum
        // (6 on the way to 60 in a box of 10 to 50) it may still get there.
        double end;
        if (v > maximum && v >= 0)
            end = maximum;
        else if (v < minimum && v <= 0)
            end = minimum;
        else
            return {};
        QString text = ints ? locale.toString(qlonglong(end)) : locale.toString(end, 'f', reals->decimals());
        text.remove(locale.groupSeparator());
        return prefix + text + suffix;
    }

    QPointer<QAbstractSpinBox> m_box;
    QPointer<const QValidator> m_inner;
};

} // namespace

void clampTypedValues(QAbstractSpinBox* box)
{
    QLineEdit* edit = box ? box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!edit || !edit->validator() || dynamic_cast<const ClampingValidator*>(edit->validator()))
        return;
    edit->setValidator(new ClampingValidator(box, edit->validator()));
}

} // namespace Veltrin::GUI

/*
 * Lets a preset collection be exercised with a concrete element: the collection's factory makes
 * presets holding the defaults, Load and Save move their values from and to a settings group, and
 * a free helper builds ones with chosen values. The defaults are repeated in the initialisers,
 * Load and IsDefault, so they must change together.
 */
#pragma once
// A small preset type for the collection tests and the fuzz target: three
// keys with defaults, written and read as settings keys.
#include "document/workspace/Presets.h"

namespace DocTest {

struct TestPreset : Veltrin::Document::Presets::Preset {
    int radius = 10;
    double amount = 0.5;
    QString shape = QStringLiteral("round");

    void Save(Veltrin::SettingsGroupRW& view) const override
    {
        view.setValue(QStringLiteral("Radius"), radius);
        view.setValue(QStringLiteral("Amount"), amount);
        view.setValue(QStringLiteral("Shape"), shape);
    }
    // A missing key resets its field to the default, so nothing the preset held before survives a
    // load.
    void Load(const Veltrin::SettingsGroupRO& view) override
    {
        radius = view.value(QStringLiteral("Radius"), 10).toInt();
        amount = view.value(QStringLiteral("Amount"), 0.5).toDouble();
        shape = view.value(QStringLiteral("Shape"), QStringLiteral("round")).toString();
    }
    bool IsDefault() const override { return radius == 10 && amount == 0.5 && shape == QLatin1String("round"); }
    bool Equals(const Preset& other) const override
    {
        // The cast is unchecked: other must really be a TestPreset.
        const auto& o = static_cast<const TestPreset&>(other);
        return radius == o.radius && amount == o.amount && shape == o.shape;
    }
};

class TestPresets : public Veltrin::Document::Presets {
public:
    TestPresets() : Presets("TestBlur") {}
    Preset::ptr_t CreatePreset() const override { return Preset::ptr_t(new TestPreset()); }
};

// preset(10) satisfies IsDefault; preset(25) differs from it in radius alone.
inline Veltrin::RefPtr<TestPreset> preset(int radius, double amount = 0.5, const QString& shape = "round")
{
    Veltrin::RefPtr<TestPreset> p(new TestPreset());
    p->radius = radius;
    p->amount = amount;
    p->shape = shape;
    return p;
}

} // namespace DocTest

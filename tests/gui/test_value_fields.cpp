// The value fields of every kind of parameter row take a typed number beyond
// their range as the range's end, and leave a number on its way into the
// range alone.
#include "StyleTestSupport.h"
#include "gui/Param.h"
#include "gui/PowerParam.h"
#include "gui/VeltrinAngle.h"
#include "gui/VeltrinDualSlider.h"
#include "gui/VeltrinParam.h"
#include "gui/VeltrinSpinBox.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

class ValueFieldsTest : public StyleAppTest {};

// Replaces the field's text by what is typed, as a user would after
// selecting it, and commits with Return.
QString typed(QAbstractSpinBox* box, const char* keys)
{
    box->selectAll();
    QTest::keyClicks(box, QLatin1String(keys));
    const QString shown = box->findChild<QLineEdit*>()->text();
    QTest::keyClick(box, Qt::Key_Return);
    return shown;
}

} // namespace

TEST_F(ValueFieldsTest, NumbersBeyondTheRangeBecomeItsEnd)
{
    VeltrinParam row;
    row.setRange(0, 50);
    PowerParam power;
    power.setRange(-50, 200, 0);
    Veltrin::GUI::Param param;
    param.setRange(1, 500);
    VeltrinAngleParam angle;
    angle.setHalfCircle(true);
    VeltrinDualParam lows, highs;
    lows.setRange(0, 255);
    highs.setRange(0, 255);
    lows.setValues(0, 255); // room for the low end up to the top
    VeltrinSpinBoxDbl real;
    real.spinBox()->setDecimals(1);
    real.spinBox()->setRange(-100, 100);
    const struct {
        const char* field;
        QAbstractSpinBox* box;
        const char* keys;
        const char* shown; // the number the field shows, before any suffix
    } cases[] = {
        {"row", row.spinBox(), "100", "50"},
        {"row, on the way", row.spinBox(), "25", "25"},
        {"power row", power.spinBox(), "999", "200"},
        {"power row, below", power.spinBox(), "-80", "-50"},
        {"parameter", param.findChild<QSpinBox*>(), "9000", "500"},
        {"angle", angle.spinBox(), "270", "180"},
        {"range minimum", lows.minSpinBox(), "300", "255"},
        {"range maximum", highs.maxSpinBox(), "1000", "255"},
        {"real field", real.spinBox(), "-150", "-100.0"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.box, nullptr) << c.field;
        const QString shown = typed(c.box, c.keys);
        EXPECT_TRUE(shown.startsWith(QLatin1String(c.shown))) << c.field << ": " << shown.toStdString();
        EXPECT_TRUE(c.box->text().startsWith(QLatin1String(c.shown)))
            << c.field << ": " << c.box->text().toStdString();
    }
    EXPECT_EQ(row.value(), 25);
    EXPECT_EQ(param.value(), 500);
    EXPECT_EQ(power.spinBox()->value(), -50);
}

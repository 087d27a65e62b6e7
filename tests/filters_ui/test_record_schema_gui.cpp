// A record's field written once, as one line of its list, and seen through
// every way a record travels: its stored bytes, a preset, the settings and
// the filter's panel. The test record's last field is the one "added": no
// other line of the test names it except where a check reads it back.
#include "filters/common/RecordFields.h"
#include "filters/common/RecordPresets.h"
#include "filters/common/RecordSettings.h"
#include "filters/ui/RecordPanel.h"
#include "gui/Param.h"
#include "gui/VeltrinParam.h"
#include "kernel/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstring>

namespace Veltrin::Filters {

// The columns used below are type, member, default, code, minimum, maximum and settings key, then
// two numbers, then the panel row. The line of share has a zero code and null names, so presets,
// settings and the panel must pass it by.
#define TEST_RECORD_FIELDS(FIELD)                                                                                    \
    FIELD(Int, count, 3, "tCnt", 0, 10, "Count", 2, 1, "rowCount")                                                   \
    FIELD(Flag, on, true, "tOn_", 0, 0, "On", 1, 2, "rowOn")                                                         \
    FIELD(Real, level, 0.5, "tLvl", -1, 1, "Level", 3, 3, "rowLevel")                                                \
    FIELD(Float, share, 0.25f, 0, 0, 1, nullptr, 0, 0, nullptr)                                                      \
    FIELD(Int, added, 7, "tAdd", 0, 100, "Added", 4, 4, "rowAdded")

struct TestRecord {
    LUMIDOR_RECORD_MEMBERS(TEST_RECORD_FIELDS)
};
// The last argument is the tolerance of recordFieldsEqual for decimals: a level that differs by
// 1e-12 still counts as equal.
LUMIDOR_RECORD_SCHEMA(TestRecord, TEST_RECORD_FIELDS, 1e-9);

// Clamps a copy, so the caller's record stays as it was read. An added of 1000 comes back as 100.
TestRecord sanitized(const TestRecord& r)
{
    TestRecord c = r;
    clampRecordFields(c);
    return c;
}

} // namespace Veltrin::Filters

namespace {

using namespace Veltrin;
using namespace Veltrin::Filters;
using namespace Veltrin::Document::Filters;

QApplication& app()
{
    // QApplication keeps references to argc and argv for its whole life, so they are static and
    // not locals of the first call.
    static int argc = 1;
    static char name[] = "test_record_schema_gui";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Every value differs from its default and lies within its range, so a field lost on the way shows
// up as its default. The decimals are exact in binary, which lets them be compared directly.
TestRecord changed()
{
    TestRecord r;
    r.count = 9;
    r.on = false;
    r.level = -0.75;
    r.share = 0.5f;
    r.added = 42;
    return r;
}

TEST(RecordSchema, OneLineMakesTheMemberAndItsEntry)
{
    const TestRecord r;
    EXPECT_EQ(r.added, 7);
    const RecordField* f = findRecordField<TestRecord>(fourCharCode("tAdd"));
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name, "added");
    EXPECT_EQ(f->offset, offsetof(TestRecord, added));
    EXPECT_EQ(f->defaultValue, 7);
    EXPECT_EQ(f->max, 100);
    EXPECT_STREQ(f->settingsKey, "Added");
    EXPECT_STREQ(f->panelRow, "rowAdded");
    // The lookup by name has to lead to the very same entry as the lookup by code, hence the
    // comparison of pointers.
    EXPECT_EQ(findRecordField<TestRecord>("added"), f);
    EXPECT_EQ(findRecordField<TestRecord>(0u), nullptr) << "a field without a code is found by no code";
}

TEST(RecordSchema, Bytes)
{
    const TestRecord r = changed();
    unsigned char raw[sizeof(TestRecord)];
    // Filled with a value other than zero, so that a byte recordToBytes leaves unwritten, such as
    // the gap after the flag, does not pass for a zero.
    std::memset(raw, 0xEE, sizeof raw);
    recordToBytes(r, raw);
    std::int32_t added = 0;
    std::memcpy(&added, raw + offsetof(TestRecord, added), 4);
    EXPECT_EQ(added, 42);
    EXPECT_EQ(raw[offsetof(TestRecord, on)], 0);
    EXPECT_EQ(raw[offsetof(TestRecord, on) + 1], 0) << "the gap after a flag is zero";
    EXPECT_TRUE(recordFieldsIdentical(recordFromBytes<TestRecord>(raw, sizeof raw), r));

    // A stray flag byte counts as set; bytes missing at the end keep the defaults.
    raw[offsetof(TestRecord, on)] = 0x80;
    // The length ends just where added begins: the fields before it are read, and added keeps its
    // default of 7.
    const TestRecord back = recordFromBytes<TestRecord>(raw, offsetof(TestRecord, added));
    EXPECT_TRUE(back.on);
    EXPECT_EQ(back.added, 7);

    // Out of range in the bytes, in range after the sanitizer.
    added = 1000;
    std::memcpy(raw + offsetof(TestRecord, added), &added, 4);
    EXPECT_EQ(sanitized(recordFromBytes<TestRecord>(raw, sizeof raw)).added, 100);
    // Reading bytes does not clamp by itself, so the record still holds 1000 here and is reported
    // as not sanitized.
    EXPECT_FALSE(isSanitized(recordFromBytes<TestRecord>(raw, sizeof raw)));
}

TEST(RecordSchema, EqualityAndZero)
{
    TestRecord a, b;
    EXPECT_TRUE(recordFieldsEqual(a, b));
    b.added = 8;
    EXPECT_FALSE(recordFieldsEqual(a, b));
    b = a;
    b.level += 1e-12;
    EXPECT_TRUE(recordFieldsEqual(a, b)) << "decimals within the record's tolerance";
    // A zeroed record is not a default one: added is 0 here, while TestRecord{} has 7.
    const TestRecord z = zeroedRecord<TestRecord>();
    EXPECT_EQ(z.added, 0);
    EXPECT_FALSE(z.on);
    EXPECT_EQ(z.share, 0.0f);
}

TEST(RecordSchema, Presets)
{
    PresetParams preset(QStringLiteral("p"));
    storeRecordFields(changed(), preset);
    // The coded fields in their order; the field without a code stays out.
    ASSERT_EQ(preset.params.size(), 4);
    // The order is not that of the list: on comes before count, in line with the first number
    // after their settings keys, 1 and 2.
    EXPECT_EQ(preset.params[0].code, fourCharCode("tOn_"));
    EXPECT_EQ(preset.params[3].code, fourCharCode("tAdd"));
    EXPECT_EQ(preset.params[3].value, QStringLiteral("42"));
    const TestRecord back = readRecordFields(preset, TestRecord{});
    EXPECT_EQ(back.added, 42);
    EXPECT_EQ(back.count, 9);
    EXPECT_FALSE(back.on);
    EXPECT_DOUBLE_EQ(back.level, -0.75);
    EXPECT_EQ(back.share, 0.25f) << "not in presets: the base's value";
    // This holds although share is 0.25 on one side and 0.5 on the other, so the match leaves out
    // a field that presets do not carry.
    EXPECT_TRUE(recordFieldsMatch(back, changed(), 1e-9));
}

TEST(RecordSchema, Settings)
{
    SettingsMap store;
    SettingsGroupRW group(&store, QStringLiteral("Filters/Test"));
    saveRecordSettings(group, changed());
    EXPECT_EQ(group.value(QStringLiteral("Added")).toInt(), 42);
    EXPECT_FALSE(group.contains(QStringLiteral("share")));
    bool readable = false;
    TestRecord back = loadRecordSettings(group, TestRecord{}, &readable);
    EXPECT_TRUE(readable);
    EXPECT_EQ(back.added, 42);
    EXPECT_FALSE(back.on);
    // A stored value that is no number keeps the base's value and says so.
    group.setValue(QStringLiteral("Added"), QStringLiteral("lots"));
    // Only the unreadable field falls back: added returns to 7, while count is still read as 9.
    back = loadRecordSettings(group, TestRecord{}, &readable);
    EXPECT_FALSE(readable);
    EXPECT_EQ(back.added, 7);
    EXPECT_EQ(back.count, 9);
}

TEST(RecordSchema, Panel)
{
    // Widgets can only be made once a QApplication exists.
    app();
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* count = new VeltrinParam(&panel);
    // The object name is what ties a widget to its field: it has to equal the row name at the end
    // of the field's line.
    count->setObjectName(QStringLiteral("rowCount"));
    count->setRange(0, 10);
    auto* on = new QCheckBox(&panel);
    on->setObjectName(QStringLiteral("rowOn"));
    auto* level = new QDoubleSpinBox(&panel);
    level->setObjectName(QStringLiteral("rowLevel"));
    // A QDoubleSpinBox starts with a minimum of 0, which would turn -0.75 into 0.
    level->setRange(-1, 1);
    level->setDecimals(3);
    auto* added = new GUI::Param(&panel);
    added->setObjectName(QStringLiteral("rowAdded"));
    added->setRange(0, 100);
    for (QWidget* w : {static_cast<QWidget*>(count), static_cast<QWidget*>(on), static_cast<QWidget*>(level),
                       static_cast<QWidget*>(added)})
        layout->addWidget(w);
    int changes = 0;
    QObject::connect(added, &GUI::Param::valueChanged, [&] { ++changes; });

    showRecordOnPanel(&panel, changed());
    EXPECT_EQ(added->value(), 42);
    EXPECT_EQ(count->value(), 9);
    EXPECT_FALSE(on->isChecked());
    EXPECT_DOUBLE_EQ(level->value(), -0.75);
    EXPECT_EQ(changes, 0) << "showing a record starts nothing";

    // Only this row is edited; count must still come back as 9 from its own widget.
    added->setValue(55);
    const TestRecord read = readRecordFromPanel(&panel, TestRecord{});
    EXPECT_EQ(read.added, 55);
    EXPECT_EQ(read.count, 9);
    EXPECT_EQ(read.share, 0.25f) << "no row: the base's value";
}

} // namespace

// Each mode row reaches what is made from it: its whole-image run, its
// preset file group, its items in the host's parameter tree and its peak.
#include <gtest/gtest.h>

#include "datastorage/PixelPlane.h"
#include "filters/common/ProductModes.h"
#include "filters/wholeimage/CalcThread.h"
#include "glue/CalcRun.h"
#include "glue/HostParamTree.h"
#include "glue/ModePeaks.h"
#include "glue/ParameterRecord.h"
#include "kernel/FourCharCode.h"
#include "product/presets/PresetFile.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::Glue;
namespace F = Veltrin::Filters;

namespace {

// Lists the field codes in the order forEachInOrder visits them: preset file order when byFile is
// true, tree order otherwise. Callers compare the lists as vectors, so the order counts as well as
// the content.
std::vector<std::uint32_t> schemaCodes(std::span<const F::RecordField> fields, bool byFile)
{
    std::vector<std::uint32_t> codes;
    F::forEachInOrder(fields, byFile, [&](const F::RecordField& f) { codes.push_back(f.code); });
    return codes;
}

} // namespace

TEST(ModeRows, EachRowReachesItsRunPresetGroupTreeItemsAndPeak)
{
    for (const ProductMode& row : kProductModes) {
        SCOPED_TRACE(row.style);
        ParameterRecord record;
        record.mode = row.number;
        sanitizeHostRecord(record);

        CalcThread thread;
        // The plane stays empty and the thread is not started here; the test reads back only the
        // mode that the setup chose.
        DataStorage::PixelPlane plane;
        setUpWholeImage(thread, record, &plane);
        EXPECT_EQ(thread.mode(), row.number);

        // The preset file: the row's group element, carrying its record's fields.
        EXPECT_EQ(presetModeGroup(row.number), row.presetGroup);
        ASSERT_NE(presetGroupElement(row.presetGroup), nullptr);
        EXPECT_STREQ(presetGroupElement(row.presetGroup), row.presetOption);
        EXPECT_STREQ(presetModeStyle(row.number), row.style);
        std::vector<std::uint32_t> fileCodes;
        for (const PresetOptionRow& option : presetOptionTable())
            if (option.group == row.presetGroup)
                fileCodes.push_back(option.code);
        // Two empty lists would compare equal below, so a group without options in the table has
        // to fail here.
        EXPECT_FALSE(fileCodes.empty());
        EXPECT_EQ(fileCodes, schemaCodes(row.presetFields, true));

        // The host's tree: the mode's style, then its group text or its record's coded fields.
        const ParameterTree tree = buildParameterTree(record);
        std::vector<std::uint32_t> items;
        for (const auto& [name, item] : tree)
            items.push_back(parseParamCode(item.get<std::string>("n")));
        // Guards front() and the erase below, which are undefined on an empty vector.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front(), fourCharCode("sKPm"));
        EXPECT_EQ(tree.front().second.get<std::string>("v"), row.style);
        // The style item comes first for every row and belongs to no record, so it is dropped
        // before the rest is compared.
        items.erase(items.begin());
        // A row with a non-zero treeGroup expects exactly one further item, the group text. With
        // zero it expects one item per record field, in tree order.
        const std::vector<std::uint32_t> expected =
            row.treeGroup ? std::vector<std::uint32_t>{row.treeGroup} : schemaCodes(row.presetFields, false);
        EXPECT_EQ(items, expected);
        ParameterRecord back;
        EXPECT_TRUE(applyParameterTree(tree, back));
        EXPECT_EQ(back.mode, row.number);

        // The row's peak is a lower bound: the factor for an actual record may be higher but not
        // below it.
        EXPECT_GE(peakFactorOf(record), row.peak);
    }
}

// Rows may share a group number only if their preset fields match in content and order, so each
// row is compared with the group's first mode. The numbers just outside the range, 0 and count +
// 1, must give a null element.
TEST(ModeRows, GroupsAreNumberedFromOneAndSharedOnlyByOneRecord)
{
    EXPECT_GE(presetGroupCount(), 1);
    for (int g = 1; g <= presetGroupCount(); ++g) {
        const ProductMode* first = presetGroupMode(g);
        ASSERT_NE(first, nullptr) << g;
        for (const ProductMode& row : kProductModes)
            if (row.presetGroup == g)
                EXPECT_EQ(schemaCodes(row.presetFields, true), schemaCodes(first->presetFields, true)) << row.style;
    }
    EXPECT_EQ(presetGroupElement(presetGroupCount() + 1), nullptr);
    EXPECT_EQ(presetGroupElement(0), nullptr);
}

int main(int argc, char** argv)
{
    // Created before the tests run and kept alive until they have returned, so Qt code they call
    // finds an application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

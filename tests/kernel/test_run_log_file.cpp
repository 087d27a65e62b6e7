// Numbering and pruning of per-run log files.
#include "Sandbox.h"
#include "kernel/RunLogFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Veltrin;
using VeltrinTest::sandboxRoot;
using VeltrinTest::writeTextFile;

// Fills a directory with log files and checks the name proposed for the next run, which is one
// above the highest number found, and which old files are deleted on the way. Veltrin and
// VeltrinRPC files share one numbering.
TEST(RunLogFile, NumbersOnAndPrunes)
{
    const QString dir = sandboxRoot() + "/runlogs";
    QDir(dir).removeRecursively();
    EXPECT_EQ(nextRunLogFile(dir), dir + "/Veltrin_1.log");
    for (int i = 1; i <= 11; ++i)
        writeTextFile(QStringLiteral("%1/Veltrin_%2.log").arg(dir).arg(i), "x");
    writeTextFile(dir + "/Veltrin_99x.log", "not counted");
    writeTextFile(dir + "/Veltrin_77.txt.gz", "not counted");
    writeTextFile(dir + "/other_500.log", "not counted");
    EXPECT_EQ(nextRunLogFile(dir), dir + "/Veltrin_12.log");

    for (int i = 12; i <= 59; ++i)
        writeTextFile(QStringLiteral("%1/VeltrinRPC_%2.log").arg(dir).arg(i), "x");
    writeTextFile(dir + "/Veltrin_60.log", "x"); // 60 numbered files now
    EXPECT_EQ(nextRunLogFile(dir), dir + "/Veltrin_61.log");
    const QStringList left = QDir(dir).entryList({"Veltrin*_*.log"}, QDir::Files);
    EXPECT_FALSE(left.contains("Veltrin_11.log"));
    EXPECT_TRUE(left.contains("VeltrinRPC_12.log"));
    EXPECT_TRUE(left.contains("Veltrin_99x.log"));
    // Of the 60 numbered files, 1 to 11 are gone and 12 to 60 remain, which is 49. The extra one
    // is Veltrin_99x.log, which is never pruned.
    EXPECT_EQ(left.size(), 49 + 1);
}

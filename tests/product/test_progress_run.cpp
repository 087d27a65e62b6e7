// The progress window and the polling loop of the run without the product
// window: range and text, and closing the window cancels so that nothing is
// written back.
#include <gtest/gtest.h>

#include "ProductImages.h"
#include "gui/EnglishTexts.h"
#include "filters/wholeimage/CalcThread.h"
#include "filters/wholeimage/WholeImageRuns.h"
#include "glue/CalcRun.h"
#include "gui/ProgressWindow.h"

#include <QApplication>
#include <QTimer>

using namespace ProductTest;
using namespace Veltrin::Filters;

namespace {

TEST(ProgressWindow, RangeTextAndStoredRange)
{
    VeltrinProgressWindow w(QStringLiteral("Applying Tilt Shift to image..."), QStringLiteral("T"), 0, 10000);
    EXPECT_EQ(w.minimum(), 0);
    EXPECT_EQ(w.maximum(), 10000);
    EXPECT_EQ(w.value(), 0);
    EXPECT_EQ(w.text(), QStringLiteral("Applying Tilt Shift to image..."));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("T"));
    w.start();
    EXPECT_EQ(w.maximum(), 0);
    w.stop();
    EXPECT_EQ(w.maximum(), 10000);
    w.setMinimum(20000);
    w.stop();
    EXPECT_EQ(w.minimum(), 20000);
    EXPECT_EQ(w.maximum(), 20000);
}

// The progress window's text of each mode, as the English catalogue gives it;
// a mode out of range runs the deblur.
TEST(ProgressWindow, EachModesTextInEnglish)
{
    const EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    struct Case {
        int mode;
        const char* text;
    } cases[] = {{1, "Image Processing (Lumidor AI mode)..."},  {2, "Image Processing (Tilt-Shift mode)..."},
                 {3, "Image Processing (Iris Blur mode)..."},   {4, "Image Processing (Motion Blur mode)..."},
                 {5, "Image Processing (Radial Blur mode)..."}, {0, "Image Processing (Lumidor AI mode)..."}};
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate("Lumidor", Veltrin::Glue::progressTextOf(c.mode)),
                  QString::fromLatin1(c.text))
            << c.mode;
}

TEST(ProgressRun, FinishedRunMayBeWrittenBack)
{
    const PixelPlane src = texturedRgb(64, 48);
    PixelPlane dst(src);
    VeltrinProgressWindow w(QStringLiteral("Applying Motion Blur to image..."), QString(), 0, 10000);
    w.show();
    Veltrin::CalcThread t;
    QObject::connect(&w, &QDialog::finished, &t, &Veltrin::CalcThread::setCancel, Qt::DirectConnection);
    wholeImageMotion(t, &src, &dst, MotionParams{0, 9});
    EXPECT_TRUE(Veltrin::Glue::driveCalcThread(t, w));
}

TEST(ProgressRun, ClosingTheWindowCancelsAndNothingIsWrittenBack)
{
    // Large enough to still be running when the window closes.
    const PixelPlane src = texturedRgb(2000, 1500);
    PixelPlane dst(src);
    VeltrinProgressWindow w(QStringLiteral("Applying Radial Blur to image..."), QString(), 0, 10000);
    w.show();
    Veltrin::CalcThread t;
    QObject::connect(&w, &QDialog::finished, &t, &Veltrin::CalcThread::setCancel, Qt::DirectConnection);
    RadialParams r;
    r.dark = r.light = 100;
    r.zoom = false;
    wholeImageRadial(t, &src, &dst, r);
    QTimer::singleShot(30, &w, &QDialog::reject);
    EXPECT_FALSE(Veltrin::Glue::driveCalcThread(t, w));
    EXPECT_TRUE(t.cancelled());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
